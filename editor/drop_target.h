#pragma once
// One kind of place on the editor that takes drops (the sources, the export folder): it answers
// a drag by what the drag holds, refuses every drag while an operation runs, and keeps a drop it
// took for the editor to act on at its next idle, so that the drag's source (Explorer, say) is
// answered at once and never waits for a scan.

#include <optional>
#include <string>
#include <vector>

#include "kit/drop_handler.h"
#include "plugin_batch/batch_state.h"

namespace murik {

class DropTarget final : public kit::DropHandler {
public:
    using Takes = bool (*)(const std::vector<std::string>& paths);
    DropTarget(const BatchState& batch, Takes takes) : batch_(batch), takes_(takes) {}

    kit::DragEffect dragEnter(const kit::DropData& data, const kit::CPoint& where) override;
    kit::DragEffect dragOver(const kit::CPoint& where) override;
    void dragLeave() override;
    kit::DragEffect drop(const kit::DropData& data, const kit::CPoint& where) override;

    bool hasDropped() const { return dropped_.has_value(); }
    // The paths of the drop taken last, once; nothing when none is waiting.
    std::optional<std::vector<std::string>> takeDropped();
    void forgetDropped() { dropped_.reset(); }

private:
    kit::DragEffect answerFor(const kit::DropData& data);

    const BatchState& batch_;
    Takes takes_;
    // A drag moving between views that share this target is judged once: a folder test of
    // every path may take a while for a large drag.
    kit::DropData judged_;
    bool judgedTakes_ = false;
    kit::DragEffect answer_ = kit::DragEffect::kNone;
    std::optional<std::vector<std::string>> dropped_;
};

}  // namespace murik
