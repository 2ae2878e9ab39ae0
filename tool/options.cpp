/*
 * Splits an editing command's argument list into file names, options with their values, and
 * switches, and parses the numbers those values carry. ParseToolArguments stores each value as raw
 * text; ParseWholeNumber and ParseSeconds later read that text for the option kinds that need a
 * number.
 */
#include "tool/options.h"

#include <charconv>
#include <cmath>

std::optional<ToolArguments> ParseToolArguments(const std::vector<std::string>& arguments,
                                                const std::set<std::string>& valueOptions,
                                                const std::set<std::string>& switchOptions,
                                                std::string& error) {
  ToolArguments parsed;
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); i++) {
    const std::string& argument = arguments[i];
    // A lone "-", any word not starting with '-', and every argument after "--" is taken as a file
    // name.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      parsed.files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // One dash or two are accepted alike. For example, "--volume=50" gives the name "volume" and
    // the value "50".
    std::string name = argument.substr(argument.rfind("--", 0) == 0 ? 2 : 1);
    std::optional<std::string> value;
    if (size_t equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    // A switch written with "=value" is not taken as a switch; unless its name is also a value
    // option, it is refused as unknown.
    if (switchOptions.count(name) && !value) {
      parsed.switches.insert(name);
      continue;
    }
    if (!valueOptions.count(name)) {
      error = "unknown option '" + argument + "'";
      return std::nullopt;
    }
    if (!value) {
      if (i + 1 == arguments.size()) {
        error = "option '--" + name + "' needs a value";
        return std::nullopt;
      }
      // The next argument becomes the value even when it starts with '-'.
      value = arguments[++i];
    }
    if (parsed.values.count(name)) {
      error = "option '--" + name + "' is given twice";
      return std::nullopt;
    }
    parsed.values[name] = *value;
  }
  return parsed;
}

// Parsing into int64_t lets a number above `most` be compared before narrowing. The explicit '-'
// test is needed because from_chars accepts a minus sign, and from_chars itself refuses '+'.
std::optional<int32_t> ParseWholeNumber(const std::string& text, int32_t most) {
  int64_t value = 0;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || failure != std::errc() || end != text.data() + text.size() || text[0] == '-' ||
      value > most)
    return std::nullopt;
  return int32_t(value);
}

std::optional<float> ParseSeconds(const std::string& text) {
  // The character filter keeps out signs, exponents and spaces before from_chars sees the text;
  // "5." and ".5" pass, "." alone does not.
  if (text.empty() || text == "." || text.find_first_not_of("0123456789.") != std::string::npos ||
      text.find('.') != text.rfind('.'))
    return std::nullopt;
  float value = 0.0f;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}
