#pragma once
// The arguments of tonmeld-tool's editing commands: file names, options that take a value
// ("--volume 50" or "--volume=50") and switches ("--force").
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct ToolArguments {
  std::vector<std::string> files;
  std::map<std::string, std::string> values;  // by option name, without the dashes
  std::set<std::string> switches;

  bool Has(const std::string& option) const { return values.count(option) > 0; }
};

// Splits `arguments`. An option that is neither in `valueOptions` nor in `switchOptions`,
// an option without its value, or one given twice, is an error: the result is then empty
// and `error` says why. "--" ends the options.
std::optional<ToolArguments> ParseToolArguments(const std::vector<std::string>& arguments,
                                                const std::set<std::string>& valueOptions,
                                                const std::set<std::string>& switchOptions,
                                                std::string& error);

// A whole number of decimal digits only, from 0 to `most`; empty otherwise.
std::optional<int32_t> ParseWholeNumber(const std::string& text, int32_t most);
// Seconds: digits with at most one decimal point (as the fade dialog's field allows),
// giving a finite number; empty otherwise.
std::optional<float> ParseSeconds(const std::string& text);
