// The text of the record of presets: a format line, then a line per preset, read whole or not at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/presets_record.h"

namespace murik {
namespace {

const std::string kDigest(64, 'a');
const std::string kFormat = "Murik RE Converter record of presets, version 1\n";

TEST(PresetsRecordText, IsAFormatLineThenOneLinePerPreset) {
    const std::vector<RecordEntry> entries{{"Warm Pad.fxp", "/home/u/Pads/Warm Pad.repatch", kDigest},
                                           {"Init (2).fxp", "C:\\Banks\\B\\Init.repatch", kDigest}};
    EXPECT_EQ(recordText(entries), kFormat + "Warm Pad.fxp\t/home/u/Pads/Warm Pad.repatch\t" + kDigest + "\n" +
                                       "Init (2).fxp\tC:\\Banks\\B\\Init.repatch\t" + kDigest + "\n");
    EXPECT_EQ(recordText({}), kFormat);
}

// Bytes that would break a line or a field, and bytes that are no UTF-8, come back exactly.
TEST(PresetsRecordText, AnyNameReadsBackAsItWasAndTheTextStaysUtf8) {
    const std::vector<RecordEntry> entries{
        {"Tab\there%.fxp", "/lib/new\nline\r.repatch", kDigest},
        {"Caf\xE9.fxp", "/lib/\xD0\x91\xD0\xB0\xD1\x81 \xED\xA0\x80.repatch", kDigest}};
    const std::string text = recordText(entries);
    EXPECT_EQ(text, kFormat + "Tab%09here%25.fxp\t/lib/new%0Aline%0D.repatch\t" + kDigest + "\n" +
                        "Caf%E9.fxp\t/lib/\xD0\x91\xD0\xB0\xD1\x81 %ED%A0%80.repatch\t" + kDigest + "\n");
    const auto back = recordEntries(text);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ((*back)[i].fileName, entries[i].fileName);
        EXPECT_EQ((*back)[i].source, entries[i].source);
        EXPECT_EQ((*back)[i].sha256, kDigest);
    }
    EXPECT_TRUE(recordEntries(kFormat + "A.fxp\t/a.repatch\t" + kDigest + "\r\n")) << "Notepad's line ends";
}

TEST(PresetsRecordText, WhatIsNotAWholeRecordOfThisVersionIsNotRead) {
    const std::string line = "A.fxp\t/a.repatch\t" + kDigest + "\n";
    for (const std::string& text : {
             std::string(),                                                  // empty
             line,                                                           // no format line
             "Murik RE Converter record of presets, version 2\n" + line,     // newer
             kFormat + line.substr(0, line.size() - 1),                      // cut in its last line
             kFormat + "A.fxp\t/a.repatch\t" + kDigest.substr(1) + "\n",     // a digest cut short
             kFormat + "A.fxp\t/a.repatch\t" + std::string(64, 'A') + "\n",  // not lower-case hex
             kFormat + "A.fxp\t/a.repatch\n",                                // a field missing
             kFormat + "A.fxp\t/a.repatch\t" + kDigest + "\textra\n",        // one too many
             kFormat + "\t/a.repatch\t" + kDigest + "\n",                    // no file name
             kFormat + "sub/A.fxp\t/a.repatch\t" + kDigest + "\n",           // a path for a name
             kFormat + "A%2.fxp\t/a.repatch\t" + kDigest + "\n",             // an escape cut short
             kFormat + "A%zz.fxp\t/a.repatch\t" + kDigest + "\n",            // no escape
         })
        EXPECT_FALSE(recordEntries(text)) << text;
}

}  // namespace
}  // namespace murik
