// What a host calls on its processing thread allocates nothing: blocks quiet and with events
// falling due, every kind of junk event, a full table, the deprecated entry, parameter changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "counting_heap.h"
#include "guarded_audio.h"
#include "instance.h"
#include "junk_events.h"

namespace murik::robustness {
namespace {

constexpr VstInt32 kMidiSize = sizeof(VstMidiEvent) - 8;

// Everything a case needs is made before the watch opens.
struct Stage {
    Instance plugin;
    GuardedStereo audio{4096};
    EventList junk{junkEvents()};
    EventList notes;  // 300: more than the table holds
    EventList held;   // 250 that never fall due

    // the lists as the host passes them, laid out once
    VstEvents* junkList;
    VstEvents* noteList;
    VstEvents* heldList;

    Stage() {
        for (int note = 0; note < 300; ++note) notes.add({"note", kVstMidiType, kMidiSize, note % 50});
        for (int entry = 0; entry < 250; ++entry) held.add({"held", kVstMidiType, kMidiSize, -3});
        junkList = junk.events();
        noteList = notes.events();
        heldList = held.events();
    }
    void process(int frames) { plugin.processReplacing(audio.inputs, audio.outputs, frames); }
    VstIntPtr send(VstEvents* list) { return plugin.dispatch(effProcessEvents, 0, 0, list); }
};

struct Activity {
    const char* what;
    std::function<void(Stage&)> prepare;  // outside the watch
    std::function<void(Stage&)> run;      // inside it
};

void PrintTo(const Activity& row, std::ostream* out) { *out << row.what; }

void nothing(Stage&) {}

const std::vector<Activity>& activities() {
    static const std::vector<Activity> table{
        {"QuietBlocks", nothing, [](Stage& s) { for (const int frames : {4096, 1, 7, 0, -1}) s.process(frames); }},
        {"EventsFallingDue", [](Stage& s) { s.send(s.noteList); },
         [](Stage& s) { for (int block = 0; block < 20; ++block) s.process(7); }},
        {"NotesStoredAndDropped", nothing, [](Stage& s) { s.send(s.noteList); }},
        {"JunkEvents", nothing, [](Stage& s) { s.send(s.junkList); s.process(4096); }},
        {"FullTable", [](Stage& s) { s.send(s.heldList); },
         [](Stage& s) { for (int block = 0; block < 50; ++block) { s.send(s.junkList); s.send(s.noteList); s.process(64); } }},
        {"DeprecatedEntry", [](Stage& s) { s.send(s.noteList); },
         [](Stage& s) { s.plugin.effect->process(s.plugin.effect, s.audio.inputs, s.audio.outputs, 4096); }},
        {"ParameterAutomation", nothing,
         [](Stage& s) {
             for (VstInt32 index = -1; index <= 1024; ++index) {
                 s.plugin.setParameter(index, 0.25f);
                 static_cast<void>(s.plugin.getParameter(index));
             }
         }},
    };
    return table;
}

class RobustHeap : public testing::TestWithParam<Activity> {};

TEST_P(RobustHeap, StaysUntouchedOnTheProcessingPath) {
    Stage stage;
    GetParam().prepare(stage);
    int allocations = 0;
    {
        const HeapWatch watch;
        GetParam().run(stage);
        allocations = watch.allocations();
    }
    EXPECT_EQ(allocations, 0) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Processing, RobustHeap, testing::ValuesIn(activities()),
                         [](const testing::TestParamInfo<Activity>& row) { return std::string(row.param.what); });

// The watch itself must see what it is there to see, or the cases above prove nothing.
TEST(RobustHeapWatch, SeesOperatorNew) {
    int allocations = 0;
    {
        const HeapWatch watch;
        int* volatile value = new int(5);
        delete value;
        std::string* volatile text = new std::string(100, 'x');
        delete text;
        allocations = watch.allocations();
    }
    EXPECT_GE(allocations, 3);
}

TEST(RobustHeapWatch, SeesMalloc) {
    if (!mallocCounted()) GTEST_SKIP() << "this build does not wrap malloc; operator new is still counted";
    int allocations = 0;
    {
        const HeapWatch watch;
        void* volatile memory = std::malloc(64);
        std::free(memory);
        memory = std::calloc(4, 16);
        memory = std::realloc(memory, 128);
        std::free(memory);
        allocations = watch.allocations();
    }
    EXPECT_EQ(allocations, 3);
}

}  // namespace
}  // namespace murik::robustness
