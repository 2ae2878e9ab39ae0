#pragma once
// Sorting of text arrays (file names, list entries) in place.
#include <string>
#include <vector>

// Sorts elements 0 to count - 1 of texts. Texts compare byte by byte as unsigned values over
// their common length; with an equal common part the shorter text comes first. A nonzero
// descending flag reverses the order. A count beyond the array sorts the whole array.
void SortTexts(std::vector<std::string>& texts, int count, int descending);
