#include "util/sort_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using Texts = std::vector<std::string>;

TEST(SortTexts, OrdersBytesAsUnsignedWithPrefixesFirst) {
  Texts texts = {"b", "\xE9t\xE9", "abc", "", "ab", "B", "a", "Zebra", "a b", "abc"};
  SortTexts(texts, int(texts.size()), 0);
  // Upper case (0x41..) before lower case (0x61..), a blank before letters, a high byte
  // after every ASCII text, and a text before every longer text that begins with it.
  EXPECT_EQ(texts, (Texts{"", "B", "Zebra", "a", "a b", "ab", "abc", "abc", "b", "\xE9t\xE9"}));
}

TEST(SortTexts, DescendingReversesTheOrder) {
  Texts texts = {"SONG.VOC", "A.VOC", "song.voc", "SONG", "Z.WAV"};
  SortTexts(texts, 5, -1);
  EXPECT_EQ(texts, (Texts{"song.voc", "Z.WAV", "SONG.VOC", "SONG", "A.VOC"}));
}

TEST(SortTexts, SortsOnlyTheCountedFront) {
  Texts texts = {"d", "c", "b", "a", "0"};
  SortTexts(texts, 3, 0);
  EXPECT_EQ(texts, (Texts{"b", "c", "d", "a", "0"}));

  Texts untouched = {"b", "a"};
  for (int count : {0, 1, -5}) {
    SortTexts(untouched, count, 0);
    EXPECT_EQ(untouched, (Texts{"b", "a"})) << count;
  }

  Texts beyond = {"b", "a"};
  SortTexts(beyond, 10, 0);
  EXPECT_EQ(beyond, (Texts{"a", "b"}));
}

// Arrangements that break a careless partition: already sorted, reversed, all equal,
// few distinct values, and random ones, checked against the library's sort.
TEST(SortTexts, AgreesWithAReferenceSortOnAwkwardArrangements) {
  std::mt19937 random(7);
  auto name = [&](int distinct) {
    std::string s(1 + random() % 4, ' ');
    for (char& c : s) c = char(0x20 + random() % distinct);
    return s;
  };
  std::vector<Texts> inputs;
  Texts ascending;
  for (int i = 0; i < 300; i++) ascending.push_back(std::to_string(1000 + i));
  inputs.push_back(ascending);
  inputs.emplace_back(ascending.rbegin(), ascending.rend());
  inputs.push_back(Texts(257, "SAME"));
  for (int distinct : {2, 5, 200}) {
    Texts t;
    for (int i = 0; i < 1000; i++) t.push_back(name(distinct));
    inputs.push_back(t);
  }
  for (const Texts& input : inputs) {
    for (int descending : {0, 1}) {
      Texts sorted = input;
      SortTexts(sorted, int(sorted.size()), descending);
      Texts expected = input;
      std::sort(expected.begin(), expected.end());
      if (descending) std::reverse(expected.begin(), expected.end());
      EXPECT_EQ(sorted, expected) << "size " << input.size() << " descending " << descending;
    }
  }
}

}  // namespace
