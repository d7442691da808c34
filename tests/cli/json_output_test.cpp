#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/json_output.h"
#include "platform/path_bytes.h"

namespace murik::cli {
namespace {

using nlohmann::json;

TEST(JsonReport, HoldsEveryFileInOrderWithNullsWhereNothingApplies) {
    FileReport converted{"a.repatch", "out/a.fxp", std::nullopt, {{2, 35, 111, "9"}}};
    FileReport failed{"b.repatch", std::nullopt, ConversionFailure{"invalid stoi argument", 6, 24}, {}};
    FileReport unwritten{"c.repatch", std::nullopt, ConversionFailure{"could not write c.fxp: Read-only file system"}, {}};
    FileReport empty{"d.repatch", std::nullopt, ConversionFailure{"invalid stoi argument", 6, 24, "the patch is empty"}, {}};
    FileReport renamed{"Pad B.repatch", "out/Pad (2).fxp", std::nullopt, {}, "out/Pad.fxp", true};
    std::ostringstream out;
    printJsonReport(out, {converted, failed, unwritten, empty, renamed});

    const json report = json::parse(out.str());
    EXPECT_EQ(report["converted"], 2);
    EXPECT_EQ(report["failed"], 3);
    EXPECT_EQ(report["removedTemporaries"], 0);
    ASSERT_EQ(report["files"].size(), 5u);

    const json& first = report["files"][0];
    EXPECT_EQ(first["source"], "a.repatch");
    EXPECT_EQ(first["preset"], "out/a.fxp");
    EXPECT_EQ(first["status"], "converted");
    EXPECT_TRUE(first["error"].is_null() && first["field"].is_null() && first["line"].is_null());
    EXPECT_TRUE(first["reason"].is_null() && first["renamedFrom"].is_null());
    EXPECT_EQ(first["diagnostics"], json::parse(R"([{"code": 2, "field": 35, "line": 111}])"));

    const json& second = report["files"][1];
    EXPECT_TRUE(second["preset"].is_null());
    EXPECT_EQ(second["status"], "failed");
    EXPECT_EQ(second["error"], "invalid stoi argument");
    EXPECT_EQ(second["field"], 6);
    EXPECT_EQ(second["line"], 24);
    EXPECT_TRUE(second["diagnostics"].is_array() && second["diagnostics"].empty());

    const json& third = report["files"][2];
    EXPECT_EQ(third["error"], "could not write c.fxp: Read-only file system");
    EXPECT_TRUE(third["field"].is_null() && third["line"].is_null());
    EXPECT_TRUE(third["reason"].is_null());

    const json& fourth = report["files"][3];
    EXPECT_EQ(fourth["error"], "invalid stoi argument");
    EXPECT_EQ(fourth["reason"], "the patch is empty");

    const json& fifth = report["files"][4];
    EXPECT_EQ(fifth["status"], "converted");
    EXPECT_EQ(fifth["preset"], "out/Pad (2).fxp");
    EXPECT_EQ(fifth["renamedFrom"], "out/Pad.fxp");
}

TEST(JsonReport, SaysWhatWasReplacedAndWhatWasSkipped) {
    FileReport replaced{"a.repatch", "out/a.fxp", std::nullopt, {}};
    replaced.replaced = true;
    FileReport skipped{"lib/./a.repatch", std::nullopt, std::nullopt, {}};
    skipped.skipped = "given before as a.repatch";
    std::ostringstream out;
    printJsonReport(out, {replaced, skipped});

    const json report = json::parse(out.str());
    EXPECT_EQ(report["converted"], 1);
    EXPECT_EQ(report["failed"], 0);
    EXPECT_EQ(report["skipped"], 1);
    EXPECT_EQ(report["files"][0]["replaced"], true);
    const json& second = report["files"][1];
    EXPECT_EQ(second["status"], "skipped");
    EXPECT_EQ(second["reason"], "given before as a.repatch");
    EXPECT_EQ(second["replaced"], false);
    EXPECT_TRUE(second["preset"].is_null() && second["error"].is_null());
}

TEST(JsonReport, CountsTheRemovedTemporariesAndGivesASkippedEntryItsReason) {
    FileReport linked{"lib/Linked", std::nullopt, std::nullopt, {}};
    linked.skipped = "a linked folder is not entered";
    std::ostringstream out;
    printJsonReport(out, {linked}, 2);
    const json report = json::parse(out.str());
    EXPECT_EQ(report["removedTemporaries"], 2);
    EXPECT_EQ(report["converted"], 0);
    EXPECT_EQ(report["failed"], 0);
    EXPECT_EQ(report["files"][0]["status"], "skipped");
    EXPECT_EQ(report["files"][0]["reason"], "a linked folder is not entered");
    EXPECT_TRUE(report["files"][0]["error"].is_null());
}

TEST(JsonReport, BytesThatAreNotUtf8DoNotBreakTheDocument) {
    FileReport file{"Caf\xE9.repatch", "Caf\xE9.fxp", std::nullopt, {}};
    std::ostringstream out;
    printJsonReport(out, {file});
    json report;
    ASSERT_NO_THROW(report = json::parse(out.str()));
    EXPECT_EQ(report["files"][0]["status"], "converted");
}

json onlyFile(const FileReport& file) {
    std::ostringstream out;
    printJsonReport(out, {file});
    return json::parse(out.str())["files"][0];
}

TEST(JsonReport, APathThatIsNotUtf8HasItsExactBytesBesideIt) {
    const std::string source = "in/Caf\xE9 \xED\xA0\x80.repatch";  // a Latin-1 byte, an encoded surrogate
    const json file = onlyFile({source, "out/Caf\xE9.fxp", std::nullopt, {}, "out/Caf\xE9 \x80.fxp"});
    EXPECT_EQ(file["source"], "in/Caf\uFFFD \uFFFD\uFFFD\uFFFD.repatch");
    EXPECT_EQ(file["sourceBytes"], platform::pathBytesHex(source));
    EXPECT_EQ(file["preset"], "out/Caf\uFFFD.fxp");
    EXPECT_EQ(file["presetBytes"], platform::pathBytesHex("out/Caf\xE9.fxp"));
    EXPECT_EQ(file["renamedFrom"], "out/Caf\uFFFD \uFFFD.fxp");
    EXPECT_EQ(file["renamedFromBytes"], platform::pathBytesHex("out/Caf\xE9 \x80.fxp"));
}

TEST(JsonReport, Utf8PathsStandAsTheyAreWithoutBytes) {
    const json file = onlyFile({"in/\xD0\x91\xD0\xB0\xD1\x81 \xF0\x9F\x8E\xB9.repatch", std::nullopt,
                                ConversionFailure{"invalid stoi argument", 6, 24}, {}});
    EXPECT_EQ(file["source"], "in/\u0411\u0430\u0441 \U0001F3B9.repatch");
    EXPECT_FALSE(file.contains("sourceBytes"));
    EXPECT_TRUE(file["preset"].is_null());
    EXPECT_FALSE(file.contains("presetBytes"));
    EXPECT_TRUE(file["renamedFrom"].is_null());
    EXPECT_FALSE(file.contains("renamedFromBytes"));
}

}  // namespace
}  // namespace murik::cli
