/*
 * Builds the operation table once from its families and finds entries by id or by block tool code.
 * It then runs an entry on a whole sound or a block, taking the path set by which processing
 * pointers the entry holds.
 */
#include "effects/operations.h"

#include <algorithm>

#include "effects/framework.h"
#include "effects/operation_families.h"

namespace {

const std::vector<Operation>& Table() {
  // Built on first use as a function-local static, so the order of the family calls is the order
  // of the table.
  static const std::vector<Operation> table = [] {
    std::vector<Operation> all;
    AddLoudnessOperations(all);
    AddOrderOperations(all);
    AddTimeOperations(all);
    AddChannelOperations(all);
    AddJoiningOperations(all);
    AddPackOperations(all);
    return all;
  }();
  return table;
}

}  // namespace

std::span<const Operation> Operations() { return Table(); }

const Operation& OperationOf(OperationId id) {
  const std::vector<Operation>& table = Table();
  return *std::find_if(table.begin(), table.end(), [id](const Operation& o) { return o.id == id; });
}

std::optional<OperationRequest> BlockToolRequest(const std::string& text) {
  // Empty text is Cut with no parameters; otherwise the first entry in table order whose code
  // matches the text's first character wins.
  if (text.empty()) return OperationRequest{&OperationOf(OperationId::Cut), {}};
  for (const Operation& operation : Table()) {
    if (operation.blockToolCode != text[0]) continue;
    OperationRequest request{&operation, {}};
    if (operation.fromBlockToolText) request.parameters = operation.fromBlockToolText(text);
    return request;
  }
  return std::nullopt;
}

EditOutcome RunOperation(const Operation& operation, const std::string& file, const std::optional<BlockMarks>& block,
                         const OperationParameters& parameters, Progress& progress) {
  if (!block) return operation.wholeSound ? operation.wholeSound(file, parameters, progress) : EditOutcome::Nothing;
  // The checks run in this order: whole sound, then whether the entry takes a block, then block
  // length, then aroundBlock before the driver. For example, loop on a 1-byte block is TooShort.
  if (!operation.block && !operation.aroundBlock) return EditOutcome::Nothing;
  if (block->MarkB - block->MarkA < operation.leastBlockBytes) return EditOutcome::TooShort;
  if (operation.aroundBlock) return operation.aroundBlock(file, *block, parameters, progress);
  return RunBlockOperation(
      file, block->MarkA, block->MarkB,
      [&](int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& p) {
        return operation.block(input, output, markA, markB, parameters, p);
      },
      progress);
}
