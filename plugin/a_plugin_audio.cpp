// Pass-through audio and the MIDI events held until they fall due.
#include "plugin/a_plugin.h"
#include "plugin/stereo_copy.h"

namespace murik {
namespace {

// Asked at every block and for every event falling due; the answer is not used.
constexpr VstInt32 kTimeFilter = kVstPpqPosValid | kVstTempoValid;

}  // namespace

void APlugin::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
    getTimeInfo(kTimeFilter);
    // With nothing pending no frame is scanned: the block is a copy of each channel.
    if (pending_.count() == 0)
        copyStereo(inputs, outputs, 0, sampleFrames);
    else
        processWithPendingEvents(inputs, outputs, sampleFrames);
}

void APlugin::processWithPendingEvents(float** inputs, float** outputs, VstInt32 sampleFrames) {
    // Frames are copied in runs that end where an event falls due, so each time request comes
    // after the frames before it and before the frame it falls due in, as frame by frame.
    int copied = 0;
    int passed = 0;
    while (passed < sampleFrames) {
        const int dueFrame = passed + pending_.quietFrames(sampleFrames - passed);
        if (dueFrame == sampleFrames) break;
        copyStereo(inputs, outputs, copied, dueFrame);
        copied = dueFrame;
        for (int fallen = pending_.fallDue(); fallen > 0; --fallen) getTimeInfo(kTimeFilter);
        passed = dueFrame + 1;
    }
    copyStereo(inputs, outputs, copied, sampleFrames);
}

void APlugin::process(float** inputs, float** outputs, VstInt32 sampleFrames) {
    processReplacing(inputs, outputs, sampleFrames);
}

VstInt32 APlugin::processEvents(VstEvents* events) {
    // The host's list is longer than the two entries the structure declares.
    VstEvent* const* const list = events->events;
    for (VstInt32 index = 0; index < events->numEvents; ++index) {
        const VstEvent* event = list[index];
        // A full table drops the event.
        if (event != nullptr && event->type == kVstMidiType)
            pending_.store(*reinterpret_cast<const VstMidiEvent*>(event));
    }
    return 1;
}

}  // namespace murik
