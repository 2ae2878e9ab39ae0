#include "host/virtual_frontend.h"

#include <algorithm>

#include "host/process.h"

namespace host {

void VirtualFrontend::Schedule(uint64_t due, Action action) {
  // Keep the queue in due order; equal moments keep the order they were queued in.
  auto at = std::upper_bound(actions_.begin(), actions_.end(), due,
                             [](uint64_t d, const Pending& p) { return d < p.due; });
  actions_.insert(at, Pending{due, std::move(action)});
}

void VirtualFrontend::QueueKey(const KeyEvent& key) {
  Schedule(now_, [key](EventSink& sink) { sink.OnKey(key); });
}

void VirtualFrontend::QueueClose(CloseReason reason) {
  Schedule(now_, [reason](EventSink& sink) { sink.OnCloseRequest(reason); });
}

void VirtualFrontend::PollEvents(EventSink& sink) {
  if (TakeCloseSignal()) sink.OnCloseRequest(CloseReason::Unattended);
  if (actions_.empty()) Refill();
  while (!actions_.empty() && actions_.front().due <= now_) {
    Action action = std::move(actions_.front().action);
    actions_.pop_front();
    action(sink);
    if (actions_.empty()) Refill();
  }
}

void VirtualFrontend::Wait(uint32_t micros) {
  uint64_t until = now_ + micros;
  // Never sleep past the next due input: the program must see it at its moment.
  if (!actions_.empty()) until = std::min(until, std::max(now_, actions_.front().due));
  now_ = until;
}

}  // namespace host
