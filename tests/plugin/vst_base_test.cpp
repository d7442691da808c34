// The plug-in base on its own: editor requests, program selection bounds, answers without a
// synth flag and without a host. The plug-in itself has no editor yet, so these routes are
// driven through a minimal effect, still only through its AEffect.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "recording_host.h"
#include "vst/audio_effect_x.h"

namespace murik::test {
namespace {

// Declared before the Instance whose editor writes to it, since the editor goes with the instance.
struct EditorLog {
    std::vector<std::string> calls;
    void* parent = nullptr;
    VstKeyCode key{};
    VstInt32 knobMode = -1;
    bool destroyed = false;
};

class FakeEditor final : public AEffEditor {
public:
    FakeEditor(EditorLog& log, bool answer) : log_(log), answer_(answer) {}
    ~FakeEditor() override { log_.destroyed = true; }

    bool getRect(ERect** rect) override {
        log_.calls.push_back("getRect");
        *rect = &rect_;
        return answer_;
    }
    bool open(void* parentWindow) override {
        log_.calls.push_back("open");
        log_.parent = parentWindow;
        return answer_;
    }
    void close() override { log_.calls.push_back("close"); }
    void idle() override { log_.calls.push_back("idle"); }
    bool onKeyDown(VstKeyCode& keyCode) override { return key("keyDown", keyCode); }
    bool onKeyUp(VstKeyCode& keyCode) override { return key("keyUp", keyCode); }
    bool onWheel(float /*distance*/) override {
        log_.calls.push_back("wheel");
        return answer_;
    }
    bool setKnobMode(VstInt32 mode) override {
        log_.calls.push_back("knobMode");
        log_.knobMode = mode;
        return answer_;
    }

    ERect rect_{0, 0, 400, 600};

private:
    bool key(const char* name, const VstKeyCode& keyCode) {
        log_.calls.push_back(name);
        log_.key = keyCode;
        return answer_;
    }

    EditorLog& log_;
    bool answer_;
};

class MinimalEffect final : public AudioEffectX {
public:
    MinimalEffect(audioMasterCallback host, VstInt32 programs) : AudioEffectX(host, programs, 4) {}

    void processReplacing(float**, float**, VstInt32) override {}
    // Notes the number, then lets the base store it, so effGetProgram still answers with the last
    // one accepted.
    void setProgram(VstInt32 program) override {
        selected.push_back(program);
        AudioEffectX::setProgram(program);
    }
    using AudioEffectX::isSynth;

    std::vector<VstInt32> selected;
};

// Owns one effect from creation to effClose. host is declared before effect, so the callback finds
// an active recording host while the effect is constructed, and ~Instance closes the effect before
// host goes. Swapping the two members would break this.
struct Instance {
    explicit Instance(VstInt32 programs = 1) : effect((new MinimalEffect(RecordingHost::callback(), programs))->getAeffect()) {}
    ~Instance() {
        if (effect != nullptr) dispatch(effClose);
    }
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f) {
        const VstIntPtr answer = effect->dispatcher(effect, opcode, index, value, ptr, opt);
        // effClose ends the effect's life, at once or when a CloseDeferral ends, so the pointer is
        // dropped here and the destructor doesn't close a second time. After that, dispatch() and
        // object() must not be called.
        if (opcode == effClose) effect = nullptr;
        return answer;
    }
    // object is a void pointer, so it goes back to AudioEffect first and then down to
    // MinimalEffect; a direct cast would be wrong if the base sat at another address.
    MinimalEffect& object() const { return *static_cast<MinimalEffect*>(static_cast<AudioEffect*>(effect->object)); }

    RecordingHost host;
    AEffect* effect;
};

TEST(EditorRequests, SetEditorRaisesAndClearsTheFlag) {
    EditorLog log;
    Instance instance;
    auto* editor = new FakeEditor(log, true);
    // setEditor takes ownership: replacing the editor with null deletes it, so the local pointer
    // must not be used after that.
    instance.object().setEditor(editor);
    EXPECT_EQ(instance.effect->flags & effFlagsHasEditor, effFlagsHasEditor);
    instance.object().setEditor(editor);  // storing the same editor again keeps it
    EXPECT_FALSE(log.destroyed);
    EXPECT_EQ(instance.object().getEditor(), editor);
    instance.object().setEditor(nullptr);
    EXPECT_TRUE(log.destroyed);
    EXPECT_EQ(instance.effect->flags & effFlagsHasEditor, 0);
}

TEST(EditorRequests, CloseDeletesTheEditorWithTheEffect) {
    EditorLog log;
    Instance instance;
    instance.object().setEditor(new FakeEditor(log, true));
    EXPECT_EQ(instance.dispatch(effClose), 1);
    EXPECT_TRUE(log.destroyed);
}

TEST(CloseDeferral, ACloseDuringAUserOperationWaitsForItsEnd) {
    EditorLog log;
    Instance instance;
    // Taken before the close, because dispatch(effClose) sets instance.effect to null and object()
    // would then read through it. The effect itself lives until outer ends.
    MinimalEffect& effect = instance.object();
    effect.setEditor(new FakeEditor(log, true));
    {
        const AudioEffect::CloseDeferral outer(effect);
        {
            const AudioEffect::CloseDeferral inner(effect);
            // The host gets its 1 at once, though the deletion waits for both deferrals.
            EXPECT_EQ(instance.dispatch(effClose), 1);
        }
        EXPECT_FALSE(log.destroyed) << "an outer operation is still running";
        EXPECT_NE(effect.getEditor(), nullptr);
    }
    // The end of outer deleted the effect, so the reference is dead from here on.
    EXPECT_TRUE(log.destroyed);
}

TEST(CloseDeferral, WithoutACloseTheEffectStays) {
    EditorLog log;
    Instance instance;
    instance.object().setEditor(new FakeEditor(log, true));
    { const AudioEffect::CloseDeferral hold(instance.object()); }
    EXPECT_FALSE(log.destroyed);
    // An answer to an ordinary request shows that the effect is still there after the deferral has
    // ended.
    EXPECT_EQ(instance.dispatch(effGetVstVersion), 2400);
}

class ThrowingEffect final : public AudioEffectX {
public:
    explicit ThrowingEffect(audioMasterCallback host) : AudioEffectX(host, 1, 4) {}
    void processReplacing(float**, float**, VstInt32) override {}
    void getProgramName(char*) override { throw std::bad_alloc(); }
};

TEST(Dispatcher, NoExceptionReachesTheHost) {
    AEffect* effect = (new ThrowingEffect(RecordingHost::callback()))->getAeffect();
    char name[32] = "untouched";
    // The exception thrown in getProgramName ends as the answer 0, and the effect can still be
    // closed afterwards, which also frees it.
    EXPECT_EQ(effect->dispatcher(effect, effGetProgramName, 0, 0, name, 0.0f), 0);
    EXPECT_EQ(effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f), 1);
}

struct EditorCase {
    const char* name;
    VstInt32 opcode;
    const char* call;
    bool editorAnswer;
    VstIntPtr expected;
};

class EditorRouting : public testing::TestWithParam<EditorCase> {};

TEST_P(EditorRouting, ReachesTheEditorAndAnswersForIt) {
    EditorLog log;
    Instance instance;
    instance.object().setEditor(new FakeEditor(log, GetParam().editorAnswer));
    ERect* rect = nullptr;
    // One set of arguments serves all the cases: effEditGetRect writes to the pointer, effEditOpen
    // takes it as the parent, the key requests read index, value and opt, and the knob mode reads
    // the value. Closing and idling hand the editor no arguments.
    EXPECT_EQ(instance.dispatch(GetParam().opcode, 'a', 2, &rect, 4.0f), GetParam().expected);
    // Comparing the whole list also shows that the request made no second editor call.
    EXPECT_EQ(log.calls, std::vector<std::string>{GetParam().call});
}

// Where the editor method returns a bool, the answer follows it. close and idle return nothing, so
// their cases expect 1 although the editor's answer is set to false.
INSTANTIATE_TEST_SUITE_P(
    Dispatcher, EditorRouting,
    testing::Values(EditorCase{"GetRect", effEditGetRect, "getRect", true, 1},
                    EditorCase{"GetRectRefused", effEditGetRect, "getRect", false, 0},
                    EditorCase{"Open", effEditOpen, "open", true, 1},
                    EditorCase{"OpenRefused", effEditOpen, "open", false, 0},
                    EditorCase{"Close", effEditClose, "close", false, 1},
                    EditorCase{"Idle", effEditIdle, "idle", false, 1},
                    EditorCase{"KeyDown", effEditKeyDown, "keyDown", true, 1},
                    EditorCase{"KeyDownUnused", effEditKeyDown, "keyDown", false, 0},
                    EditorCase{"KeyUp", effEditKeyUp, "keyUp", true, 1},
                    EditorCase{"KeyUpUnused", effEditKeyUp, "keyUp", false, 0},
                    EditorCase{"KnobMode", effSetEditKnobMode, "knobMode", true, 1},
                    EditorCase{"KnobModeRefused", effSetEditKnobMode, "knobMode", false, 0}),
    [](const testing::TestParamInfo<EditorCase>& param) { return std::string(param.param.name); });

TEST(EditorRequests, GetRectHandsOverTheEditorsRectangle) {
    EditorLog log;
    Instance instance;
    auto* editor = new FakeEditor(log, true);
    instance.object().setEditor(editor);
    ERect* rect = nullptr;
    EXPECT_EQ(instance.dispatch(effEditGetRect, 0, 0, &rect), 1);
    // The pointer leads to the editor's own rectangle, not a copy, so it is valid as long as the
    // editor.
    EXPECT_EQ(rect, &editor->rect_);
    EXPECT_EQ(instance.dispatch(effEditGetRect, 0, 0, nullptr), 0);
}

TEST(EditorRequests, OpenPassesTheParentWindow) {
    EditorLog log;
    Instance instance;
    instance.object().setEditor(new FakeEditor(log, true));
    int window = 0;
    instance.dispatch(effEditOpen, 0, 0, &window);
    EXPECT_EQ(log.parent, &window);
}

struct KeyCase {
    VstInt32 index;
    VstIntPtr value;
    float opt;
    VstInt32 character;
    unsigned char virt;
    unsigned char modifier;
};

class EditorKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(EditorKeys, ArriveAsCharacterVirtualKeyAndModifiers) {
    EditorLog log;
    Instance instance;
    instance.object().setEditor(new FakeEditor(log, true));
    instance.dispatch(effEditKeyDown, GetParam().index, GetParam().value, nullptr, GetParam().opt);
    EXPECT_EQ(log.key.character, GetParam().character);
    EXPECT_EQ(log.key.virt, GetParam().virt);
    EXPECT_EQ(log.key.modifier, GetParam().modifier);
}

// The index becomes the character, the value the virtual key and opt the modifiers. modifier is an
// unsigned char, so 255 is the largest that fits; 1e9 and -1 lie outside and arrive as 0, while
// the character and key still arrive. Converting such a float directly would be undefined
// behaviour.
INSTANTIATE_TEST_SUITE_P(Dispatcher, EditorKeys,
                         testing::Values(KeyCase{'a', 0, 0.0f, 'a', 0, 0}, KeyCase{0, 7, 2.0f, 0, 7, 2},
                                         KeyCase{'Z', 1, 255.0f, 'Z', 1, 255},
                                         KeyCase{'x', 3, 1e9f, 'x', 3, 0}, KeyCase{'x', 3, -1.0f, 'x', 3, 0}));

TEST(EditorRequests, KnobModeArrivesInTheValue) {
    EditorLog log;
    Instance instance;
    instance.object().setEditor(new FakeEditor(log, true));
    instance.dispatch(effSetEditKnobMode, 0, 2);
    EXPECT_EQ(log.knobMode, 2);
}

TEST(ProgramSelection, OnlyNumbersBelowTheProgramCountReachTheEffect) {
    Instance instance(3);
    // With three programs, just 0, 2 and 1 pass. On a 64-bit system 1 shifted by 32 is a large
    // number whose low 32 bits are 0, so the bound has to be checked before the value is narrowed,
    // or program 0 would be selected again.
    for (const VstIntPtr program : {VstIntPtr{0}, VstIntPtr{2}, VstIntPtr{3}, VstIntPtr{-1}, VstIntPtr{1},
                                    VstIntPtr{1} << 32})
        instance.dispatch(effSetProgram, 0, program);
    EXPECT_EQ(instance.object().selected, (std::vector<VstInt32>{0, 2, 1}));
    EXPECT_EQ(instance.dispatch(effGetProgram), 1);
}

TEST(Category, IsUnknownUntilTheEffectIsASynth) {
    Instance instance;
    EXPECT_EQ(instance.dispatch(effGetPlugCategory), 0);
    // The answer follows the synth flag at the time of the request, going from 0 to 2 and back to
    // 0.
    instance.object().isSynth();
    EXPECT_EQ(instance.dispatch(effGetPlugCategory), 2);
    instance.object().isSynth(false);
    EXPECT_EQ(instance.dispatch(effGetPlugCategory), 0);
}

TEST(Resume, AnEffectThatIsNoSynthAsksForNothing) {
    Instance instance;
    instance.dispatch(effMainsChanged, 0, 1);
    // Nothing is cleared beforehand, so this also shows that creating the effect sends the host
    // nothing.
    EXPECT_TRUE(instance.host.calls.empty());
}

TEST(HostRequests, CarryTheirOpcodesAndArguments) {
    Instance instance;
    MinimalEffect& effect = instance.object();
    effect.masterIdle();
    effect.wantEvents(1);
    effect.getTimeInfo(0x600);
    effect.updateDisplay();
    effect.beginEdit(3);
    effect.endEdit(3);
    // The positions used below rest on this order, and on creation having sent nothing: 1 is
    // wantEvents, 2 getTimeInfo and 4 beginEdit.
    EXPECT_EQ(instance.host.opcodes(), (std::vector<VstInt32>{audioMasterIdle, audioMasterWantMidi, audioMasterGetTime,
                                                              audioMasterUpdateDisplay, audioMasterBeginEdit,
                                                              audioMasterEndEdit}));
    EXPECT_EQ(instance.host.calls[1].value, 1);
    EXPECT_EQ(instance.host.calls[2].value, 0x600);
    EXPECT_EQ(instance.host.calls[4].index, 3);
    for (const HostCall& call : instance.host.calls) EXPECT_EQ(call.effect, instance.effect);
}

TEST(HostRequests, TheTimeInfoIsTheHostsAnswer) {
    Instance instance;
    VstTimeInfo time{};
    // The table holds integers wide enough for a pointer, so the address travels as the callback's
    // answer and getTimeInfo turns it back.
    instance.host.answers[audioMasterGetTime] = reinterpret_cast<VstIntPtr>(&time);
    EXPECT_EQ(instance.object().getTimeInfo(0x600), &time);
}

TEST(HostRequests, WithoutAHostCallbackAnswerNothing) {
    // This effect lives on the stack, so it must not be sent effClose, which would delete it.
    MinimalEffect effect(nullptr, 1);
    EXPECT_FALSE(effect.beginEdit(9999));
    EXPECT_FALSE(effect.endEdit(9999));
    EXPECT_FALSE(effect.updateDisplay());
    EXPECT_FALSE(effect.masterIdle());
    EXPECT_EQ(effect.getTimeInfo(0x600), nullptr);
    EXPECT_EQ(queryHostVersion(nullptr), 0);
}

}  // namespace
}  // namespace murik::test
