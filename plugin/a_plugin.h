#pragma once
// The one plug-in object per instance: a stereo instrument with 1024 parameters and one
// program whose audio passes through unchanged and whose MIDI input is held and dropped.

#include "convert/parameter_image.h"
#include "plugin/bank_directory.h"
#include "plugin/pending_events.h"
#include "plugin/program_name.h"
#include "plugin_batch/batch_state.h"
#include "vst/audio_effect_x.h"

namespace murik {

class APlugin : public AudioEffectX {
public:
    explicit APlugin(audioMasterCallback host);
    ~APlugin() override = default;

    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    // Replaces the outputs as processReplacing does.
    void process(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    VstInt32 processEvents(VstEvents* events) override;

    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    void setProgram(VstInt32 program) override;
    void setProgramName(const char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
    void getParameterLabel(VstInt32 index, char* label) override;
    void getParameterDisplay(VstInt32 index, char* text) override;
    void getParameterName(VstInt32 index, char* text) override;

    bool getOutputProperties(VstInt32 index, VstPinProperties* properties) override;
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    VstInt32 getVendorVersion() override;
    VstIntPtr vendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt) override;
    VstInt32 canDo(const char* text) override;

    // The default patch every conversion starts from; fixed after construction.
    const ParameterImage& defaultImage() const { return defaultImage_; }
    const char* bankDirectory() const { return batch_.bankDirectory.c_str(); }
    const PendingEvents& pendingEvents() const { return pending_; }

    // What the user chose in the editor, and the texts it shows.
    BatchState& batch() { return batch_; }

    // The conversion's own image, never clamped and never seen by the host.
    ParameterImage workingImage{};

private:
    struct Program {
        ParameterImage values{};
        char name[32]{};  // at most kProgramNameLength characters
    };

    void processWithPendingEvents(float** inputs, float** outputs, VstInt32 sampleFrames);

    ParameterImage parameters_{};
    Program program_;
    ParameterImage defaultImage_{};
    PendingEvents pending_;
    BatchState batch_;
};

}  // namespace murik
