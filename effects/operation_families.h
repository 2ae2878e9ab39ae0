#pragma once
// The operation table is made of families, each in a file of its own beside the effects it
// describes: each adds its entries, in the order the tool lists them.
#include <vector>

#include "effects/operations.h"

void AddLoudnessOperations(std::vector<Operation>& table);
void AddOrderOperations(std::vector<Operation>& table);
void AddTimeOperations(std::vector<Operation>& table);
void AddChannelOperations(std::vector<Operation>& table);
void AddJoiningOperations(std::vector<Operation>& table);
void AddPackOperations(std::vector<Operation>& table);
