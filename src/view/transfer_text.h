// The text the clipboard transfer dialog offers: the shown set's lines in
// order, each with its line end, until the text holds 32507 bytes or more.
#pragma once

#include <cstddef>
#include <string>

#include "document/ex_string_list.h"

namespace mzrw::view {

constexpr std::size_t kTransferLimit = 32507;

std::string buildTransferText(const document::CExStringList& lines);

inline constexpr const char* kNothingToTransfer =
    "テキストがないから転送のしようがないよ～～(^_^;)";
inline constexpr const char* kNothingSelected =
    "転送するテキストが選択されていません(-_-ﾒ)ﾅﾒﾀﾗｲｶﾝｾﾞﾖ";
inline constexpr const char* kTransferDone = "転送完了(^_^)";

}  // namespace mzrw::view
