/*
 * Exercises audio clip loading, both through the resource lookup and straight from a byte string.
 * The fixture writes small encoded files into a temporary res folder and then makes that folder
 * the single resource root, so a lookup sees just what the test wrote. Ogg data is put together by
 * hand from page and header helpers, because the length check needs page positions rather than
 * real sound. The last test does not switch roots, and walks the ids of the generated effects and
 * music instead.
 */
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "support/HeadlessTest.h"
#include "AudioTestClips.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AudioClipTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        root_ = tempDir() + "/res";
        // Opening an ofstream does not create missing folders, so Sfx has to exist before a test
        // calls Write.
        fs::create_directories(root_ + "/Sfx");
    }
    void Write(const std::string& rel, const std::string& bytes) {
        // Binary mode keeps the bytes exact, since a text stream may rewrite newline bytes on some
        // platforms and so damage the audio data. The stream flushes and closes when the function
        // returns, before the clip is loaded.
        std::ofstream f(root_ + "/" + rel, std::ios::binary);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void UseOnlyTestRoot() { Resources::SetRoots({root_}); }
    std::string root_;
};

TEST_F(AudioClipTest, AWavFileLoadsAsAResourceWithItsLayoutAndLength) {
    Write("Sfx/beep.wav", EncodeWav16(TestTone(0.25, 2, 44100), 2, 44100));
    UseOnlyTestRoot();
    auto clip = Resources::Load<AudioClip>("Sfx/beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "beep");
    EXPECT_EQ(clip->path, "Sfx/beep");
    EXPECT_EQ(clip->format(), AudioClip::Format::Wav);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    // The count is per channel: 0.25 s at 44100 Hz is 11025, not the 22050 values that the two
    // interleaved channels hold together.
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
    EXPECT_EQ(Resources::Load<AudioClip>("Sfx\\beep"), clip) << "backslash paths name the same cached clip";
}

TEST_F(AudioClipTest, TheFormatComesFromTheDataSoAWavUnderAnOggNameLoads) {
    Write("Sfx/track.ogg", EncodeWav16(TestTone(0.5), 1, 22050));
    UseOnlyTestRoot();
    auto clip = Resources::Load<AudioClip>("Sfx/track");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->format(), AudioClip::Format::Wav);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

// A minimal Ogg stream: pages with the given granule positions, the first carrying a
// Vorbis identification header. Enough for the length; the mixer decodes the rest.
std::string OggPage(uint64_t granule, uint32_t seq, const std::string& body, uint8_t type) {
    std::string p = "OggS";
    p.push_back('\0');
    p.push_back(static_cast<char>(type));
    // Ogg numbers go out low byte first: a granule of 24000 (0x5DC0) becomes C0 5D and six zero
    // bytes.
    for (int i = 0; i < 8; ++i) p.push_back(static_cast<char>((granule >> (8 * i)) & 0xff));
    for (int i = 0; i < 4; ++i) p.push_back(static_cast<char>(i == 0 ? 7 : 0));  // serial 7
    for (int i = 0; i < 4; ++i) p.push_back(static_cast<char>((seq >> (8 * i)) & 0xff));
    p.append(4, '\0');  // checksum (not checked)
    // One segment, whose length is the next byte. This holds for bodies shorter than 255 bytes, as
    // 255 would mean that the packet goes on in another segment; the bodies used here are 30 and
    // 20 bytes.
    p.push_back(1);
    p.push_back(static_cast<char>(body.size()));
    return p + body;
}

std::string VorbisIdent(int channels, uint32_t rate) {
    std::string b;
    b.push_back(1);
    b += "vorbis";
    b.append(4, '\0');
    b.push_back(static_cast<char>(channels));
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((rate >> (8 * i)) & 0xff));
    // Twelve bytes of bitrates and one of block sizes stay zero, as the test checks just the
    // channels, rate and length. The framing bit after them ends the 30-byte packet.
    b.append(13, '\0');
    b.push_back(1);
    return b;
}

TEST_F(AudioClipTest, AnOggClipsLengthComesFromItsLastGranule) {
    // Page type 2 opens the stream and 4 closes it. The granule counts samples per channel, so the
    // last page gives 72000 / 48000 = 1.5 s, while stopping at the middle page would give 0.5 s.
    std::string ogg = OggPage(0, 0, VorbisIdent(2, 48000), 2) + OggPage(24000, 1, std::string(20, 'x'), 0) +
                      OggPage(72000, 2, std::string(20, 'y'), 4);
    auto clip = AudioClip::FromBytes("song", ogg, ".ogg", "Sound/BGM/song");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->format(), AudioClip::Format::Ogg);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);

    LogCapture log;
    // Five bytes fewer leave the last page with 15 of the 20 body bytes its segment table
    // promises. The clip must be refused rather than given the length of the pages before it.
    EXPECT_FALSE(AudioClip::FromBytes("cut", ogg.substr(0, ogg.size() - 5), ".ogg", "Sound/cut"));
    EXPECT_TRUE(log.Contains("Sound/cut"));
}

TEST_F(AudioClipTest, ACorruptFileIsLoggedWithItsPathAndGivesNoClip) {
    const std::string wav = EncodeWav16(TestTone(0.2), 1, 22050);
    std::string badFormat = wav;
    // Offset 20 is the low byte of the format tag: 12 bytes of RIFF header and 8 of chunk header
    // come before it.
    badFormat[20] = 99;  // an unknown encoding
    // The cases fail at different depths: riffOnly ends before its first chunk, noData is encoded
    // from no samples, and oggGarbage has the right first four letters but no page behind them.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "this is not audio at all"},
        {"riffOnly", wav.substr(0, 12)},
        {"noData", EncodeWav16({}, 1, 22050)},
        {"badFormat", badFormat},
        {"oggGarbage", "OggS garbage that is no page"},
    };
    for (auto& c : cases) {
        Write(std::string("Sfx/") + c.name + ".wav", c.bytes);
    }
    UseOnlyTestRoot();
    for (auto& c : cases) {
        // A new capture per case keeps the message of one file from satisfying the check for the
        // next.
        LogCapture log;
        EXPECT_EQ(Resources::Load<AudioClip>(std::string("Sfx/") + c.name), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(std::string("audio clip Sfx/") + c.name + ": cannot read it")) << c.name << "\n"
                                                                                           << log.Text();
    }
}

// Every id the game plays has a generated file that loads: effects and voices short,
// music loops 8-20 s, and the same files under the story project's folder for the
// no-bundle route.
TEST_F(AudioClipTest, EverySoundTheGamePlaysIsGenerated) {
    std::vector<int> effects;
    for (int id = 9; id <= 59; ++id) effects.push_back(id);
    for (int id : {137, 138, 139, 140, 141, 201, 202, 203, 211, 212, 213, 221, 222, 223}) effects.push_back(id);
    auto padded = [](int id) {
        std::string s = std::to_string(id);
        // The size test comes first because the subtraction is unsigned and would wrap for ids
        // longer than three digits. Id 9 becomes 009 and 137 stays as it is.
        return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
    };
    for (int id : effects)
        for (std::string prefix : {"", "map_adv_testpro/"}) {
            const std::string path = prefix + "Sound/SE/se_" + padded(id);
            auto clip = Resources::Load<AudioClip>(path);
            ASSERT_TRUE(clip) << path;
            EXPECT_GT(clip->length(), 0.02f) << path;
            EXPECT_LT(clip->length(), 3.0f) << path;
        }
    for (int id : {1, 2, 3, 4, 9})
        for (std::string prefix : {"", "map_adv_testpro/"}) {
            const std::string path = prefix + "Sound/BGM/bgm_" + padded(id);
            auto clip = Resources::Load<AudioClip>(path);
            ASSERT_TRUE(clip) << path;
            EXPECT_GE(clip->length(), 8.0f) << path;
            EXPECT_LE(clip->length(), 20.0f) << path;
        }
    auto local = Resources::Load<AudioClip>("Sound\\bgm_local_Title");
    ASSERT_TRUE(local);
    // The title music is reached by another path than track 9, so the contents are compared and
    // not the clip pointers.
    EXPECT_EQ(local->bytes(), Resources::Load<AudioClip>("Sound/BGM/bgm_009")->bytes());
}

}  // namespace
