// Builds "TONMELD.HLP" from the help source: reads the plain text, checks that every page
// fits the help window, joins it into the file's layout and enciphers it.
//
// The source: a line holding only "#" ends the first page of a section, a line holding
// only "@" ends the first section. In the file each line ends with CR LF, "#" and "@" stand
// alone between the pages and sections, and neither may appear in the text itself.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "util/help_cipher.h"

namespace {

// The help window's inside; a two-page section gives its last row to [MORE] and [EXIT].
constexpr size_t kLineWidth = 58;
constexpr size_t kOnePageRows = 14;
constexpr size_t kTwoPageRows = 12;

struct Page {
  std::vector<std::string> lines;
  int firstLine = 0;
};
using Section = std::vector<Page>;

bool Fail(const std::string& source, int line, const std::string& message) {
  std::cerr << source << ":" << line << ": " << message << "\n";
  return false;
}

bool ReadSections(const std::string& source, std::vector<Section>& sections) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return Fail(source, 0, "cannot be read");
  sections.assign(1, Section(1));
  sections.back().back().firstLine = 1;
  std::string line;
  for (int number = 1; std::getline(in, line); number++) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "#" || line == "@") {
      if (line == "#" && sections.back().size() == 2) return Fail(source, number, "a section has at most two pages");
      if (line == "@" && sections.size() == 2) return Fail(source, number, "the file has two sections");
      if (line == "@") sections.emplace_back();
      sections.back().emplace_back();
      sections.back().back().firstLine = number + 1;
      continue;
    }
    if (line.find_first_of("#@") != std::string::npos) return Fail(source, number, "\"#\" and \"@\" only stand alone");
    if (line.size() > kLineWidth) {
      return Fail(source, number, "longer than the help window's " + std::to_string(kLineWidth) + " columns");
    }
    sections.back().back().lines.push_back(line);
  }
  if (sections.size() != 2) return Fail(source, 0, "needs two sections, parted by a line \"@\"");
  for (const Section& section : sections) {
    size_t rows = section.size() == 2 ? kTwoPageRows : kOnePageRows;
    for (const Page& page : section) {
      if (page.lines.size() > rows) {
        return Fail(source, page.firstLine, "the page has more than " + std::to_string(rows) + " lines");
      }
    }
  }
  return true;
}

std::string Layout(const std::vector<Section>& sections) {
  std::string text;
  for (size_t s = 0; s < sections.size(); s++) {
    if (s > 0) text += '@';
    for (size_t p = 0; p < sections[s].size(); p++) {
      if (p > 0) text += '#';
      for (const std::string& line : sections[s][p].lines) text += line + "\r\n";
    }
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: encipher_help SOURCE.txt TONMELD.HLP\n";
    return 2;
  }
  std::vector<Section> sections;
  if (!ReadSections(argv[1], sections)) return 1;
  std::string text = Layout(sections);
  HelpCipher(text);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
