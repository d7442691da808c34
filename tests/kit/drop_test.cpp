// Scripted drags on a headless frame: which view hears what, and what the drag source is told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "kit/cframe.h"

namespace murik::kit::testing {
namespace {

using Paths = std::vector<std::string>;
using Log = std::vector<std::string>;

const Paths kFiles{"/patches/Warm Pad.repatch", "/patches/Библиотека/Бас.repatch"};
// Neither these nor kJunk end in .repatch, so a view that takes only patches refuses them.
const Paths kFolders{"/patches/Библиотека", "/patches/more"};
const Paths kJunk{"/patches/notes.txt"};
const Paths kNothing{};

std::string joined(const Paths& paths) {
    std::string text;
    for (const auto& path : paths) text += (text.empty() ? "" : "|") + path;
    return text;
}

std::string at(const CPoint& where) { return " at " + std::to_string(where.x) + "," + std::to_string(where.y); }

// Writes every drag event it hears into the test's log; what it answers is its taste's choice.
class DragLogView final : public CView {
public:
    // kTakesAll accepts whatever comes, kTakesPatches looks at the paths, and kBase passes each
    // event on to CView, so the tests see the default behaviour.
    enum class Taste { kTakesAll, kTakesPatches, kBase };

    // The log is kept by reference and shared with other views, so it must outlive the last event
    // this view hears.
    DragLogView(const CRect& size, const char* name, Taste taste, Log& log)
        : CView(size), name_(name), taste_(taste), log_(log) {}

    DragEffect onDragEnter(const DropData& data, const CPoint& where) override {
        log_.push_back(name_ + " enter " + joined(data.paths) + at(where));
        // The answer is kept because onDragOver gets a position but no paths, and could not work
        // it out again.
        answer_ = taste_ == Taste::kBase ? CView::onDragEnter(data, where) : answerFor(data);
        return answer_;
    }
    DragEffect onDragOver(const CPoint& where) override {
        log_.push_back(name_ + " over" + at(where));
        return taste_ == Taste::kBase ? CView::onDragOver(where) : answer_;
    }
    void onDragLeave() override {
        log_.push_back(name_ + " leave");
        CView::onDragLeave();
    }
    DragEffect onDrop(const DropData& data, const CPoint& where) override {
        log_.push_back(name_ + " drop " + joined(data.paths) + at(where));
        // No second look at the paths: a view that refused on entering is sent a leave in place of
        // the drop, as the picky cases below expect.
        return taste_ == Taste::kBase ? CView::onDrop(data, where) : DragEffect::kCopy;
    }

private:
    DragEffect answerFor(const DropData& data) const {
        if (taste_ == Taste::kTakesAll) return DragEffect::kCopy;
        // One patch among the paths is enough to accept the whole drag; with no paths at all the
        // answer is kNone.
        for (const auto& path : data.paths) {
            if (path.ends_with(".repatch")) return DragEffect::kCopy;
        }
        return DragEffect::kNone;
    }

    std::string name_;
    Taste taste_;
    Log& log_;
    DragEffect answer_ = DragEffect::kNone;
};

// The 100 x 60 frame: "take" 0..30, "picky" 30..60, nothing 60..80, "base" 80..100.
constexpr CPoint kOnTake{10, 10};
// A second point in the same view, so that moving there from kOnTake is heard as an over and not
// as a leave and an enter.
constexpr CPoint kAlsoOnTake{12, 40};
constexpr CPoint kOnPicky{45, 30};
// Lies in the gap from 60 to 80, where some tests below put a view of their own.
constexpr CPoint kOnNothing{70, 30};
constexpr CPoint kOnBase{90, 50};

constexpr DragEffect kNone = DragEffect::kNone;
constexpr DragEffect kCopy = DragEffect::kCopy;

struct Step {
    enum Kind { kEnter, kOver, kLeave, kDrop } kind;
    CPoint where;
    Paths paths;         // for enter and drop
    DragEffect answer;   // what the drag source is told; none for a leave
};

Step enter(const Paths& paths, CPoint where, DragEffect answer) { return {Step::kEnter, where, paths, answer}; }
Step over(CPoint where, DragEffect answer) { return {Step::kOver, where, {}, answer}; }
Step leave() { return {Step::kLeave, {}, {}, kNone}; }
Step drop(const Paths& paths, CPoint where, DragEffect answer) { return {Step::kDrop, where, paths, answer}; }

// The name becomes part of the GoogleTest name, so it must be unique and made of letters, digits
// or underscores. The heard lines must match the whole log, in order.
struct DragCase {
    const char* name;
    std::vector<Step> steps;
    Log heard;
};

// Built at start-up in order of definition, so these two must stay below kFiles and kFolders and
// above kDragCases, which copies their text.
const std::string kFilesText = joined(kFiles);
const std::string kFoldersText = joined(kFolders);

// The logs spell out the routing rules. A move onto another view is heard as a leave by the old
// one and an enter by the new one, with no over for that same move: going from 10,10 to 90,50
// gives "take leave", then "base enter" at 90,50. That enter names the paths of the drag although
// the over step carries none, so the frame has to remember them. A view whose last answer was
// kNone hears a leave when the drop comes.
const DragCase kDragCases[] = {
    {"FilesDroppedOnATakingView",
     {enter(kFiles, kOnTake, kCopy), over(kAlsoOnTake, kCopy), drop(kFiles, kAlsoOnTake, kCopy)},
     {"take enter " + kFilesText + " at 10,10", "take over at 12,40", "take drop " + kFilesText + " at 12,40"}},
    {"FoldersDroppedOnATakingView",
     {enter(kFolders, kOnTake, kCopy), drop(kFolders, kOnTake, kCopy)},
     {"take enter " + kFoldersText + " at 10,10", "take drop " + kFoldersText + " at 10,10"}},
    {"TheBaseViewRefusesAndHearsLeaveInsteadOfTheDrop",
     {enter(kFiles, kOnBase, kNone), over(kOnBase, kNone), drop(kFiles, kOnBase, kNone)},
     {"base enter " + kFilesText + " at 90,50", "base over at 90,50", "base leave"}},
    {"APickyViewTakesPatches",
     {enter(kFiles, kOnPicky, kCopy), drop(kFiles, kOnPicky, kCopy)},
     {"picky enter " + kFilesText + " at 45,30", "picky drop " + kFilesText + " at 45,30"}},
    {"APickyViewRefusesFoldersAndJunk",
     {enter(kFolders, kOnPicky, kNone), leave(), enter(kJunk, kOnPicky, kNone), drop(kJunk, kOnPicky, kNone)},
     {"picky enter " + kFoldersText + " at 45,30", "picky leave", "picky enter /patches/notes.txt at 45,30",
      "picky leave"}},
    {"MovingBetweenViewsLeavesOneAndEntersTheNext",
     {enter(kFiles, kOnTake, kCopy), over(kOnNothing, kNone), over(kOnBase, kNone), over(kOnPicky, kCopy),
      over(kOnTake, kCopy), drop(kFiles, kOnTake, kCopy)},
     {"take enter " + kFilesText + " at 10,10", "take leave", "base enter " + kFilesText + " at 90,50",
      "base leave", "picky enter " + kFilesText + " at 45,30", "picky leave",
      "take enter " + kFilesText + " at 10,10", "take drop " + kFilesText + " at 10,10"}},
    {"ReleasedAfterMovingOntoARefusingView",
     {enter(kFiles, kOnTake, kCopy), over(kOnBase, kNone), drop(kFiles, kOnBase, kNone)},
     {"take enter " + kFilesText + " at 10,10", "take leave", "base enter " + kFilesText + " at 90,50",
      "base leave"}},
    {"ADragThatLeavesDropsNothing",
     {enter(kFiles, kOnTake, kCopy), leave(), over(kOnTake, kNone)},
     {"take enter " + kFilesText + " at 10,10", "take leave"}},
    {"ADropWithNoPathsAsksNoView",
     {enter(kNothing, kOnTake, kNone), over(kOnPicky, kNone), drop(kNothing, kOnTake, kNone)},
     {}},
    {"ADropOutsideEveryViewGoesNowhere",
     {enter(kFiles, kOnNothing, kNone), over(kOnNothing, kNone), drop(kFiles, kOnNothing, kNone)},
     {}},
    {"ADropWithoutEnterEntersTheViewFirst",
     {drop(kFiles, kOnTake, kCopy)},
     {"take enter " + kFilesText + " at 10,10", "take drop " + kFilesText + " at 10,10"}},
    {"ANewDragLeavesTheViewOfTheOldOne",
     {enter(kFiles, kOnTake, kCopy), enter(kFolders, kOnPicky, kNone)},
     {"take enter " + kFilesText + " at 10,10", "take leave", "picky enter " + kFoldersText + " at 45,30"}},
    {"OnlyTheDropEndsTheDrag",
     {drop(kFiles, kOnTake, kCopy), over(kOnTake, kNone), drop(kNothing, kOnTake, kNone)},
     {"take enter " + kFilesText + " at 10,10", "take drop " + kFilesText + " at 10,10"}},
};

class DropTest : public HeadlessEditorTest {
protected:
    // The views are added in the constructor, so the base fixture must have its frame ready by the
    // time its own constructor ends.
    DropTest() {
        using Taste = DragLogView::Taste;
        frame().addView(std::make_unique<DragLogView>(CRect{0, 0, 30, 60}, "take", Taste::kTakesAll, heard));
        frame().addView(std::make_unique<DragLogView>(CRect{30, 0, 60, 60}, "picky", Taste::kTakesPatches, heard));
        frame().addView(std::make_unique<DragLogView>(CRect{80, 0, 100, 60}, "base", Taste::kBase, heard));
    }

    DragEffect run(const Step& step) {
        switch (step.kind) {
        case Step::kEnter:
            return screen.dragEnter(step.paths, step.where);
        case Step::kOver:
            return screen.dragOver(step.where);
        case Step::kLeave:
            screen.dragLeave();
            // A leave has no answer to pass on; kNone matches what leave() puts in the step, so
            // the script can compare all kinds of step alike.
            return kNone;
        case Step::kDrop:
            break;
        }
        return screen.drop(step.paths, step.where);
    }

    // One log for all views, so the order of events between views is checked too, such as the
    // leave of one before the enter of the next.
    Log heard;
};

class DragScript : public DropTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragScript, ViewsHearTheDragAndTheSourceIsToldTheirAnswers) {
    const DragCase& c = GetParam();
    // A wrong answer does not stop the script: the remaining steps still run, and the log is
    // compared once at the end.
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        EXPECT_EQ(run(c.steps[i]), c.steps[i].answer) << "step " << i;
    }
    EXPECT_EQ(heard, c.heard);
}

INSTANTIATE_TEST_SUITE_P(Drops, DragScript, ::testing::ValuesIn(kDragCases),
                         [](const ::testing::TestParamInfo<DragCase>& test) { return std::string(test.param.name); });

// A handler that several places share, writing what it hears into the log.
class LogHandler final : public DropHandler {
public:
    LogHandler(const char* name, Log& log) : name_(name), log_(log) {}
    DragEffect dragEnter(const DropData& data, const CPoint& where) override {
        log_.push_back(name_ + " enter " + joined(data.paths) + at(where));
        return DragEffect::kCopy;
    }
    DragEffect dragOver(const CPoint& where) override {
        log_.push_back(name_ + " over" + at(where));
        return DragEffect::kCopy;
    }
    void dragLeave() override { log_.push_back(name_ + " leave"); }
    DragEffect drop(const DropData& data, const CPoint& where) override {
        log_.push_back(name_ + " drop " + joined(data.paths) + at(where));
        return DragEffect::kCopy;
    }

private:
    std::string name_;
    Log& log_;
};

TEST_F(DropTest, AViewOfAClassThatLeavesDragsToItsOwnerHandsThemToItsHandler) {
    // The handler lives on the test's stack while the view stays in the fixture's frame, so the
    // drag has to end within the test. The drop below does that.
    LogHandler handler("handler", heard);
    // The frame takes ownership; the raw pointer it returns is used only while the view is still
    // in the frame.
    CView* const plain = frame().addView(std::make_unique<CView>(CRect{60, 0, 80, 60}));
    plain->setDropHandler(&handler);
    EXPECT_EQ(screen.dragEnter(kFiles, kOnNothing), kCopy);
    EXPECT_EQ(screen.dragOver({65, 20}), kCopy);
    EXPECT_EQ(screen.drop(kFiles, {65, 20}), kCopy);
    EXPECT_EQ(heard, (Log{"handler enter " + kFilesText + " at 70,30", "handler over at 65,20",
                          "handler drop " + kFilesText + " at 65,20"}));
}

TEST_F(DropTest, WhereNoViewLiesTheFrameItselfTakesTheDrag) {
    LogHandler handler("frame", heard);
    frame().setDropHandler(&handler);
    EXPECT_EQ(screen.dragEnter(kFiles, kOnNothing), kCopy);
    EXPECT_EQ(screen.dragOver(kOnTake), kCopy);
    // The drag was last over the "take" view and no over announces the move back, so the drop
    // itself causes the leave and the enter. The enter already carries the paths of the drop,
    // kFolders, and not those the drag began with.
    EXPECT_EQ(screen.drop(kFolders, kOnNothing), kCopy);
    EXPECT_EQ(heard, (Log{"frame enter " + kFilesText + " at 70,30", "frame leave", "take enter " + kFilesText + " at 10,10",
                          "take leave", "frame enter " + kFoldersText + " at 70,30",
                          "frame drop " + kFoldersText + " at 70,30"}));
}

TEST_F(DropTest, AViewRemovedDuringTheDragHearsNothingMore) {
    EXPECT_EQ(screen.dragEnter(kFiles, kOnTake), kCopy);
    // Removed between two events, while the drag is still over "take". A frame that held on to its
    // pointer would call the view on the next over; the log shows that not even a leave reaches
    // it.
    frame().removeAll();
    EXPECT_EQ(screen.dragOver(kOnTake), kNone);
    EXPECT_EQ(screen.drop(kFiles, kOnTake), kNone);
    EXPECT_EQ(heard, (Log{"take enter " + kFilesText + " at 10,10"}));
}

TEST_F(DropTest, ADropThatClosesTheEditorIsStillAnswered) {
    struct ClosingView final : CView {
        ClosingView(const CRect& size, AEffGUIEditor& owner) : CView(size), editor(owner) {}
        // Must accept: a drop without an enter asks this first, and after a refusal the view would
        // get a leave, so onDrop would never close the editor.
        DragEffect onDragEnter(const DropData&, const CPoint&) override { return DragEffect::kCopy; }
        DragEffect onDrop(const DropData&, const CPoint&) override {
            // Closing takes the window down while the frame is still in the middle of delivering
            // this drop. The view touches none of its members afterwards and returns a constant,
            // and that answer must still reach the drag source.
            editor.close();
            return DragEffect::kCopy;
        }
        AEffGUIEditor& editor;
    };
    frame().addView(std::make_unique<ClosingView>(CRect{60, 0, 80, 60}, *editor));
    // Point 70,30 lies in the closing view, which fills the gap from 60 to 80.
    EXPECT_EQ(screen.drop(kFiles, kOnNothing), kCopy);
    EXPECT_FALSE(screen.hasWindow());
    EXPECT_EQ(screen.dragEnter(kFiles, kOnTake), kNone) << "with no window open nothing takes a drag";
    EXPECT_EQ(screen.drop(kFiles, kOnTake), kNone);
    // The drops and the enter after closing were aimed at "take" or at the closing view, which
    // does not log, so a line here would mean that an event reached a view of the closed window.
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace murik::kit::testing
