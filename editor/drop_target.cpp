#include "editor/drop_target.h"

namespace murik {

kit::DragEffect DropTarget::answerFor(const kit::DropData& data) {
    if (batch_.operationRunning) return kit::DragEffect::kNone;
    if (data != judged_) {
        judged_ = data;
        judgedTakes_ = takes_(data.paths);
    }
    return judgedTakes_ ? kit::DragEffect::kCopy : kit::DragEffect::kNone;
}

kit::DragEffect DropTarget::dragEnter(const kit::DropData& data, const kit::CPoint&) {
    answer_ = answerFor(data);
    return answer_;
}

// An operation that starts while the pointer rests here turns the answer to no.
kit::DragEffect DropTarget::dragOver(const kit::CPoint&) {
    return batch_.operationRunning ? kit::DragEffect::kNone : answer_;
}

void DropTarget::dragLeave() { answer_ = kit::DragEffect::kNone; }

kit::DragEffect DropTarget::drop(const kit::DropData& data, const kit::CPoint&) {
    answer_ = kit::DragEffect::kNone;
    if (answerFor(data) != kit::DragEffect::kCopy) return kit::DragEffect::kNone;
    dropped_ = data.paths;
    judged_ = kit::DropData{};  // the next drag is judged afresh: the disk may have changed
    judgedTakes_ = false;
    return kit::DragEffect::kCopy;
}

std::optional<std::vector<std::string>> DropTarget::takeDropped() {
    std::optional<std::vector<std::string>> dropped = std::move(dropped_);
    dropped_.reset();
    return dropped;
}

}  // namespace murik
