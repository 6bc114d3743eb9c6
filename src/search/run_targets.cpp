/*
 * Builds the ordered target list of a search and converts it to and from bytes. CollectRunTargets
 * starts from the main specification and the response file, then appends each further
 * specification, keeping the files, their walked flags and their native paths in step by index.
 * EncodeTargetList writes files and flags only, so a list read back through ReadTargetList and
 * DecodeTargetList has no native paths and no failure records.
 */
#include "search/run_targets.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "search/run_control.h"

namespace mzrw::search {

RunTargets CollectRunTargets(const platform::DriveTable& drives,
                             const SearchTargets& targets, bool recurse,
                             RunControl& control) {
  RunTargets run;
  TargetCollection collection = CollectTargetFiles(
      drives, targets.targetSpecification, recurse, targets.responsePath, &control);
  run.files = std::move(collection.files);
  run.walkedOther = std::move(collection.walkedOther);
  run.nativePaths = std::move(collection.nativePaths);
  run.listingFailed = collection.outcome == CollectOutcome::ListingFailed;
  run.listingError = std::move(collection.error);
  run.responseFileOpened = collection.responseFileOpened;
  run.responseError = std::move(collection.responseError);
  run.openFailures = std::move(collection.namedFailures);
  run.folderFailures = std::move(collection.folderFailures);
  run.leftOut = std::move(collection.leftOut);
  for (const std::string& specification : targets.moreSpecifications) {
    // A stop ends the collecting between specifications, and what was gathered so far is still
    // returned.
    if (control.StopRequested) break;
    // A named file is that file alone: a walk would add its neighbours'
    // folders.
    const bool folder = specification.ends_with("\\*");
    // The empty response path keeps the response file from being collected again for each further
    // specification.
    TargetCollection more =
        CollectTargetFiles(drives, specification, recurse && folder, {}, &control);
    if (more.outcome == CollectOutcome::ListingFailed) {
      // Unlike the main specification, a further one that cannot be listed does not set
      // listingFailed; it is noted as a folder failure and the next one is tried.
      run.folderFailures.push_back(UnreadTarget{specification, more.error});
      continue;
    }
    // Both side lists may be shorter than files. Padding them first makes the entries pushed below
    // land on the index of their own file.
    run.walkedOther.resize(run.files.size(), false);
    run.nativePaths.resize(run.files.size());
    for (std::size_t i = 0; i < more.files.size(); ++i) {
      run.files.push_back(std::move(more.files[i]));
      run.walkedOther.push_back(more.isWalkedOther(i));
      run.nativePaths.push_back(i < more.nativePaths.size() ? std::move(more.nativePaths[i])
                                                            : std::string());
    }
    auto append = [](auto& into, auto& from) {
      into.insert(into.end(), std::make_move_iterator(from.begin()),
                  std::make_move_iterator(from.end()));
    };
    append(run.openFailures, more.namedFailures);
    append(run.folderFailures, more.folderFailures);
    append(run.leftOut, more.leftOut);
  }
  return run;
}

namespace {
constexpr std::string_view kListHeader = "mzrw target list 1\n";
}

// A regular target C:\A.TXT becomes "0 8 C:\A.TXT" and a newline. The length before the name lets
// a name hold spaces or even a newline without ending its record early.
std::string EncodeTargetList(const RunTargets& targets) {
  std::string bytes(kListHeader);
  for (std::size_t i = 0; i < targets.files.size(); ++i) {
    bytes += targets.isWalkedOther(i) ? '1' : '0';
    bytes += ' ';
    bytes += std::to_string(targets.files[i].size());
    bytes += ' ';
    bytes += targets.files[i];
    bytes += '\n';
  }
  return bytes;
}

bool DecodeTargetList(std::string_view bytes, RunTargets& targets) {
  targets = RunTargets{};
  if (!bytes.starts_with(kListHeader)) return false;
  bytes.remove_prefix(kListHeader.size());
  while (!bytes.empty()) {
    // A malformed record leaves the loop with bytes still unread, and that remainder is what marks
    // the list as bad further down. A header with no records is a valid empty list.
    if (bytes.size() < 2 || (bytes[0] != '0' && bytes[0] != '1') || bytes[1] != ' ') break;
    const bool other = bytes[0] == '1';
    bytes.remove_prefix(2);
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), length);
    const auto used = static_cast<std::size_t>(end - bytes.data());
    // For "8 C:\A.TXT" and its newline, used is 1 and the record takes 1 + 1 + 8 + 1 = 11 bytes,
    // with the newline at index 10.
    if (error != std::errc() || used == 0 || used + 1 + length + 1 > bytes.size() ||
        bytes[used] != ' ' || bytes[used + 1 + length] != '\n')
      break;
    targets.files.emplace_back(bytes.substr(used + 1, length));
    targets.walkedOther.push_back(other);
    bytes.remove_prefix(used + 1 + length + 1);
  }
  // One bad record discards the whole list, since a shortened one would pass for complete.
  if (!bytes.empty()) {
    targets = RunTargets{};
    return false;
  }
  return true;
}

bool ReadTargetList(const std::string& nativePath, RunTargets& targets, std::string& error) {
  targets = RunTargets{};
  // Binary mode matters because the stored lengths count raw bytes.
  std::FILE* file = std::fopen(nativePath.c_str(), "rb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  std::string bytes;
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  // Saved before fclose, which may change errno.
  const int reason = errno;
  std::fclose(file);
  if (failed) {
    error = std::strerror(reason);
    return false;
  }
  if (!DecodeTargetList(bytes, targets)) {
    error = "not a whole target list of mzrw-cli list --save-list";
    return false;
  }
  return true;
}

}  // namespace mzrw::search
