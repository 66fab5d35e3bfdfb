/*
 * Calls the service's readers of forms, multipart bodies, settings and pictures directly, with no
 * server running. Most tests pair input that must be accepted with input that must be refused.
 * Multipart bodies come from the test client's own MultipartBody, so writer and reader are checked
 * against each other. The settings tests read the real configuration from the source folder and
 * lay temporary files over it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/digest.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "form.h"
#include "http_client.h"
#include "multipart.h"
#include "pictures.h"
#include "settings.h"
#include "signing.h"

namespace marvek::account {
namespace {

const std::filesystem::path kSources = MARVEK_SOURCE_FOLDER;

// Drops the reason for a refusal: these tests ask only whether a form was read.
std::optional<Form> Read(std::string_view body) {
    FormProblem problem;
    return ReadForm(body, problem);
}

TEST(FormReader, ReadsTheGamesFormsAndDecodesEscapes) {
    // Covers UTF-8 in escapes, a plus for a space, and a field that is present but empty.
    const auto form = Read("username=%D0%98%D0%B2%D0%B0%D0%BD+2&hash=ab&empty=");
    ASSERT_TRUE(form);
    EXPECT_EQ(*form->Find("username"), "Иван 2");
    EXPECT_EQ(*form->Find("hash"), "ab");
    EXPECT_EQ(*form->Find("empty"), "");
    // A missing field is a null pointer, which callers can tell from the empty value above.
    EXPECT_EQ(form->Find("passhash"), nullptr);
    EXPECT_EQ(Read("")->Count(), 0u);
    // Escapes are decoded after the body is split, so an escaped "=" or "&" stays inside its
    // value.
    EXPECT_EQ(*Read("a=%3D%26%25")->Find("a"), "=&%");
}

TEST(FormReader, RefusesWhatIsBrokenOrTooLarge) {
    // f0 to f16, which is 17 fields, each fine by itself, so only their number can be refused.
    const std::string manyFields = [] {
        std::string body = "f0=1";
        for (int field = 1; field <= 16; ++field) body += "&f" + std::to_string(field) + "=1";
        return body;
    }();
    // In order: no equals sign, a repeated name, an empty name, escapes cut short or not
    // hexadecimal, bytes that are not UTF-8 (C0 AF is an overlong slash), empty pairs, a value of
    // 4097 bytes, a body over 17 KiB, and too many fields.
    for (const std::string& body :
         {std::string("a"), std::string("a=1&a=2"), std::string("=1"), std::string("a=%4"), std::string("a=%zz"),
          std::string("a=%"), std::string("a=%C0%AF"), std::string("a=\xFF"), std::string("a=1&"),
          std::string("a=1&&b=2"), "a=" + std::string(4097, 'x'), "a=" + std::string(17 << 10, 'x'), manyFields})
        EXPECT_FALSE(Read(body)) << body.substr(0, 40);
}

std::optional<Multipart> ReadParts(std::string_view body, std::string_view boundary = "XyZ") {
    FormProblem problem;
    return ReadMultipart(body, boundary, problem);
}

TEST(MultipartReader, ReadsFieldsAndAFileAsTheGameSendsThem) {
    // The file holds a line break and "--Xy", the start of the delimiter "--XyZ", so a reader that
    // stops at a partial match would cut it short.
    const std::string png = "\x89PNG\r\n\x1a\n\r\n--Xy binary";
    const std::string body = MultipartBody({{"username", "Иван"}, {"passhash", "ab"}},
                                           {"fileUpload", "screenShot.png", "image/png", png}, "XyZ");
    const auto form = ReadParts(body);
    ASSERT_TRUE(form);
    EXPECT_EQ(*form->fields.Find("username"), "Иван");
    ASSERT_TRUE(form->FindFile("fileUpload"));
    EXPECT_EQ(form->FindFile("fileUpload")->bytes, png);
    EXPECT_EQ(form->FindFile("fileUpload")->fileName, "screenShot.png");
    EXPECT_EQ(form->FindFile("fileUpload")->contentType, "image/png");
    // The boundary may be quoted, the type is matched without regard to case, and parameters after
    // the boundary are not taken into it.
    EXPECT_EQ(BoundaryOf("multipart/form-data; boundary=\"XyZ\""), "XyZ");
    EXPECT_EQ(BoundaryOf("Multipart/Form-Data;boundary=XyZ; charset=utf-8"), "XyZ");
}

TEST(MultipartReader, RefusesWhatIsBrokenOrTooLarge) {
    // A correct part, so that each body built around it is wrong in one place only.
    const std::string part = "Content-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n";
    const std::vector<std::string> bad{
        "",
        "--XyZ\r\n" + part,                                                            // no last delimiter
        "junk--XyZ\r\n" + part + "--XyZ--",                                            // a preamble
        "--XyZ\r\nContent-Disposition: form-data\r\n\r\n1\r\n--XyZ--",                 // no name
        "--XyZ\r\nContent-Disposition: attachment; name=\"a\"\r\n\r\n1\r\n--XyZ--",    // not form-data
        "--XyZ\r\nContent-Disposition: form-data; name=\"a\r\n\r\n1\r\n--XyZ--",       // an open quote
        "--XyZ\r\n" + part + "--XyZ\r\n" + part + "--XyZ--",                           // a repeated field
        "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n\xC3\r\n--XyZ--",  // not UTF-8
        "--XyZ\r\nX: " + std::string(2000, 'x') + "\r\n" + part + "--XyZ--",           // long headers
        "--XyZ\r\n" + part + "--XyZ--junk",                                            // bytes after the end
    };
    for (const std::string& body : bad) EXPECT_FALSE(ReadParts(body)) << body.substr(0, 60);
    // Nine small parts with different names and a proper end, so the refusal comes from their
    // count and not from a repeated field.
    std::string manyParts;
    for (int index = 0; index < 9; ++index)
        manyParts += "--XyZ\r\nContent-Disposition: form-data; name=\"f" + std::to_string(index) + "\"\r\n\r\n1\r\n";
    EXPECT_FALSE(ReadParts(manyParts + "--XyZ--"));
    EXPECT_FALSE(BoundaryOf("application/x-www-form-urlencoded"));
    EXPECT_FALSE(BoundaryOf("multipart/form-data"));
    // 71 characters, one more than the multipart standard allows for a boundary.
    EXPECT_FALSE(BoundaryOf("multipart/form-data; boundary=" + std::string(71, 'b')));
}

TEST(ServiceSettings, SignWithTheGamesOwnValues) {
    const Json game = Json::Parse(ReadFile(kSources / "content/assets/config.json"), "config.json");
    // The second folder does not exist, so the values are those of the service's own file with
    // nothing laid over them.
    const ServiceSettings settings = LoadSettings(kSources / "server/account/service.json", "/nonexistent");
    const Json& service = game.At("service");
    EXPECT_EQ(settings.signingPrefix, service.At("signingPrefix").AsString());
    EXPECT_EQ(settings.signingKey, service.At("signingKey").AsString());
    EXPECT_EQ(settings.maxIdText, service.At("maxIdText").AsString());
    EXPECT_EQ(settings.SettingsReply(), "1,50,0,,0,0,0");
    // An id is signed over its decimal text.
    EXPECT_EQ(Signature(settings, "42"), Crypto::Md5Hex("raOPkQmBdA9EVF_VO9otAWLN4W8SC42FdcP841wzMXchyIBDDCLkR"));
}

TEST(ServiceSettings, AreLaidOverByTheDataFoldersFile) {
    const TemporaryFolder data;
    // Only the named values change: adRate goes from 50 to 70 and the text is filled in, while the
    // reply's other numbers keep their defaults.
    WriteFile(data.Path() / "service.json", R"({"settings": {"adRate": 70, "text": "Обнови"}, "roomLifetime": 5})");
    const ServiceSettings settings = LoadSettings(kSources / "server/account/service.json", data.Path());
    EXPECT_EQ(settings.SettingsReply(), "1,70,0,Обнови,0,0,0");
    EXPECT_EQ(settings.roomLifetime, 5);
    // The reply is separated by commas, so a comma in the text would shift the fields after it;
    // loading must throw instead.
    WriteFile(data.Path() / "service.json", R"({"settings": {"text": "a,b"}})");
    EXPECT_THROW(LoadSettings(kSources / "server/account/service.json", data.Path()), DataError);
    WriteFile(data.Path() / "service.json", R"({"signingKey": "short"})");
    EXPECT_THROW(LoadSettings(kSources / "server/account/service.json", data.Path()), DataError);
}

TEST(Pictures, APngIsDecodedWithinBoundsAndWrittenAnew) {
    // Four bytes for each pixel: 3 x 2 x 4 = 24.
    Picture picture{3, 2, std::string(3 * 2 * 4, '\x7f')};
    const std::string png = EncodePng(picture);
    const auto decoded = DecodePng(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->pixels, picture.pixels);
    // A WebP file is a RIFF container, so it begins with those letters.
    EXPECT_TRUE(EncodeWebp(*decoded).starts_with("RIFF"));
    EXPECT_FALSE(DecodePng(png.substr(0, png.size() / 2)));
    EXPECT_FALSE(DecodePng("GIF89a"));
    EXPECT_FALSE(DecodePng(""));
    // Found by the fuzzer: six pixels whose data the decoder would inflate until it had taken 2 GiB.
    static constexpr char kEndless[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02"
        "\x08\x06\x00\x00\x00\x9d\x74\x66\x1a\x00\x00\x00\x11\x49\x44\x41\x54\x89\x50\x4e\x47\x0d\x0a\x1a"
        "\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x11\x49\x44\x41\x54\x78\x9c\x11\x49\x44\x41\x54\x78\x9c"
        "\x63\x10\x50\x30\x72\x80\x61\x06\x64\x78\x9c\x63\x10\x50\x30\x0e\x00\x2e\xfa\x03\xc1\x29\x70\x00"
        "\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02\x08\x06\x00\x00\x00\x9d\x74\x66\x1a\x00\x89"
        "\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x11\x49\x44\x41\x54\x78\x9c\x63"
        "\x10\x50\x30\x72\x80\x61\x06\x64\x78\x9c\x63\x80\x61\x06\x64\x0e\x00\x2e\xfa\x03\xc1\x29\xe9\xe9"
        "\x0c\xe5\x00\x00\x00\x0c\xe5\x00\x00\x00\x00\x49\x00\x45\x4e\x44\x49\x45\x4e\x44";
    // The length is given because the data holds zero bytes, which would end a C string early; the
    // 1 taken off is the literal's own terminator.
    EXPECT_FALSE(DecodePng(std::string_view(kEndless, sizeof kEndless - 1)));
    // A chunk that says it is large but is cut short, which the decoder would size its buffer by.
    const std::string withoutEnd = png.substr(0, png.size() - 12);
    // The 12 bytes taken off are the closing IEND chunk: length, type and checksum, four bytes
    // each, with no data. What is put in its place is only a length and a type.
    EXPECT_FALSE(DecodePng(withoutEnd + std::string("\x52\x9d\x74\x08IDAT", 8)));
    EXPECT_FALSE(DecodePng(withoutEnd));
    // One pixel over the limit in width and only one high, which keeps the test's data small.
    Picture huge{kMaxPictureSide + 1, 1, std::string((kMaxPictureSide + 1) * 4, '\0')};
    EXPECT_FALSE(DecodePng(EncodePng(huge)));
}

}  // namespace
}  // namespace marvek::account
