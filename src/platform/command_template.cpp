/*
 * Splits a registered command line into arguments in one pass, then puts values into the finished
 * arguments. Since splitting comes first, blanks or quotes in a value can't create further
 * arguments.
 */
#include "platform/command_template.h"

namespace mzrw::platform {

SplitCommandLine splitCommandLine(std::string_view line) {
  SplitCommandLine result;
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (inArgument) arguments.push_back(std::move(current));
      current.clear();
      inArgument = false;
      continue;
    }
    // Set before the quotes are looked at, so that '' yields an empty argument.
    inArgument = true;
    if (c == '\'') {
      const std::size_t end = line.find('\'', i + 1);
      if (end == std::string_view::npos) {
        // The arguments gathered so far are dropped: result.arguments is filled only at the end,
        // so it stays nullopt.
        result.error = "the command line has a ' without its closing '";
        return result;
      }
      current.append(line.substr(i + 1, end - i - 1));
      // Stops on the closing quote, which the loop then steps over; text that follows joins the
      // same argument, so a'b c'd gives "ab cd".
      i = end;
    } else if (c == '"') {
      std::size_t j = i + 1;
      for (;; ++j) {
        if (j >= line.size()) {
          result.error = "the command line has a \" without its closing \"";
          return result;
        }
        const char d = line[j];
        if (d == '"') break;
        if (d == '\\' && j + 1 < line.size()) {
          const char e = line[j + 1];
          if (e == '"' || e == '\\' || e == '$' || e == '`') {
            current += e;
            ++j;
            continue;
          }
          if (e == '\n') {
            ++j;
            continue;
          }
        }
        // A backslash before any other character arrives here and is kept.
        current += d;
      }
      i = j;
    } else if (c == '\\') {
      if (i + 1 >= line.size()) {
        result.error = "the command line ends in a lone backslash";
        return result;
      }
      current += line[++i];
    } else {
      current += c;
    }
  }
  if (inArgument) arguments.push_back(std::move(current));
  // A blank line gives an empty list, not nullopt.
  result.arguments = std::move(arguments);
  return result;
}

namespace {

bool replaceFirst(std::vector<std::string>& arguments, std::string_view macro,
                  std::string_view value) {
  for (std::string& argument : arguments) {
    const std::size_t at = argument.find(macro);
    if (at == std::string::npos) continue;
    argument.replace(at, macro.size(), value);
    return true;
  }
  return false;
}

}  // namespace

bool replaceFirstMacro(std::vector<std::string>& arguments, std::string_view lower,
                       std::string_view upper, std::string_view value) {
  // Every argument is searched for `lower` before `upper` is tried, so a `lower` in the last
  // argument wins over an `upper` in the first.
  return replaceFirst(arguments, lower, value) || replaceFirst(arguments, upper, value);
}

}  // namespace mzrw::platform
