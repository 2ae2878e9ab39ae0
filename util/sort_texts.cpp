#include "util/sort_texts.h"

#include <algorithm>
#include <utility>

namespace {

// std::string compares through char_traits<char>, which orders bytes as unsigned char and
// puts a proper prefix first: exactly the order wanted, whatever the sign of char.
bool Before(const std::string& a, const std::string& b, bool descending) {
  return descending ? b < a : a < b;
}

}  // namespace

void SortTexts(std::vector<std::string>& texts, int count, int descending) {
  if (count < 2) return;
  int n = int(std::min(size_t(count), texts.size()));
  if (n < 2) return;
  bool down = descending != 0;
  // Quicksort on the middle element, with the ranges still to sort kept on a stack instead
  // of recursion.
  std::vector<std::pair<int, int>> pending{{0, n - 1}};
  while (!pending.empty()) {
    auto [low, high] = pending.back();
    pending.pop_back();
    std::string pivot = texts[size_t(low + (high - low) / 2)];
    int i = low, j = high;
    while (i <= j) {
      while (Before(texts[size_t(i)], pivot, down)) i++;
      while (Before(pivot, texts[size_t(j)], down)) j--;
      if (i <= j) std::swap(texts[size_t(i++)], texts[size_t(j--)]);
    }
    if (low < j) pending.emplace_back(low, j);
    if (i < high) pending.emplace_back(i, high);
  }
}
