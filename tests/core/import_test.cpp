// Importing foreign sound files without a screen: the kinds and their order, the exact
// bytes written for each kind, the chunk walk of WAVE and IFF files, and the refusals.
#include <gtest/gtest.h>

#include "import_fixtures.h"
#include "run_process.h"
#include "soundfile/import.h"
#include "work_fixture.h"

namespace {

using namespace import_fixture;

// Writes the input under C:, imports it into $$Edit.voc, and records progress as text: "begin
// <notice> <total>", then each update's number, then "end".
class ImportTest : public CoreWorkFileTest {
 protected:
  // Writes `bytes` as C:\<name> and imports it into "$$Edit.voc".
  ImportOutcome Import(const std::string& name, const Bytes& bytes, const ImportQuestions& questions = {}) {
    Put(name, bytes);
    return ImportFile("C:\\" + name, kOutput, questions, progress);
  }
  Bytes Output() const { return Get(kOutput); }

  // The output the tests import into; it is also ImportOutputName's answer without insert.
  static constexpr const char* kOutput = "$$Edit.voc";
  RecordingProgress progress;
};

// The first bytes decide first. The VOC signature, even its first eight letters alone, marks a
// mislabeled file, RIFF a WAVE, FORM an IFF whatever the name, and "SOUND" a WFS file. Only then
// does the extension count, and only in upper case. A dot in a folder name does not count, and a
// name with no dot, or .WAV without RIFF, is unknown.
TEST(ImportKind, ContentFirstThenUpperCaseExtension) {
  struct Case {
    std::string start, name;
    ImportKind kind;
  } cases[] = {
      {"Creative Voice File\x1a", "A.WAV", ImportKind::Mislabeled},
      {"Creative", "A.SND", ImportKind::Mislabeled},
      {"RIFF", "A.SND", ImportKind::Wave},
      {"RIFF", "A", ImportKind::Wave},
      {"FORM", "A.MOD", ImportKind::AmigaIff},
      {"SOUND", "A.VOX", ImportKind::Wfs},
      {"SOUN", "A.SND", ImportKind::Snd},
      {"xx", "C:\\DIR.X\\A.VOX", ImportKind::Vox},
      {"xx", "A.NTI", ImportKind::Nti},
      {"xx", "A.SAM", ImportKind::Sam},
      {"xx", "SONG.MOD", ImportKind::Mod},
      {"xx", "a.snd", ImportKind::Unknown},
      {"xx", "A.Sam", ImportKind::Unknown},
      {"xx", "A.WAV", ImportKind::Unknown},
      {"", "SND", ImportKind::Unknown},
  };
  for (const Case& c : cases) {
    Bytes first = AsBytes(c.start);
    // The kind is judged from 26 leading bytes, zero-padded here.
    first.resize(26, 0);
    EXPECT_EQ(ImportKindOf(first, c.name), c.kind) << c.start << " " << c.name;
  }
}

// Without insert the output is $$Edit.voc in the current folder. With insert it is $$IMP beside
// the source, keeping the source's drive and folder.
TEST(ImportOutputName, EditFileHereOrImpBesideTheSource) {
  EXPECT_EQ(ImportOutputName("C:\\SOUNDS\\A.WAV", false), "$$Edit.voc");
  EXPECT_EQ(ImportOutputName("C:\\SOUNDS\\A.WAV", true), "C:\\SOUNDS\\$$IMP");
  EXPECT_EQ(ImportOutputName("A.WAV", true), "$$IMP");
  EXPECT_EQ(ImportOutputName("D:\\A.WAV", true), "D:\\$$IMP");
}

// 8-bit data is kept byte for byte and 16-bit data is reduced to one byte per sample; stereo gives
// the stereo layout ExpectedVoc builds.
TEST_F(ImportTest, WaveMonoStereoEightAndSixteenBits) {
  Bytes data = Ramp(20001);  // more than two chunks, and odd
  struct Case {
    uint16_t channels, bits;
    uint32_t rate;
    Bytes samples;
    std::string notice;
  } cases[] = {
      {1, 8, 11025, data, "   Importing MONO 8bit WAVE File   "},
      {2, 8, 22050, data, "   Importing Stereo 8bit WAVE File   "},
      {1, 16, 8000, Reduced(data), "   Importing MONO 16bit WAVE File   "},
      {2, 16, 44100, Reduced(data), "   Importing Stereo 16bit WAVE File   "},
  };
  for (const Case& c : cases) {
    progress.calls.clear();
    ImportOutcome outcome = Import("S.WAV", Wave(c.channels, c.rate, c.bits, data));
    ASSERT_EQ(outcome.status, ImportStatus::Imported) << outcome.notice;
    EXPECT_EQ(Output(), ExpectedVoc(int32_t(c.rate), c.channels, c.samples)) << c.channels << " " << c.bits;
    ASSERT_FALSE(progress.calls.empty());
    // Progress begins with the kind's notice and the data chunk's byte count, 20001, and its last
    // update before end reaches that count.
    EXPECT_EQ(progress.calls.front(), "begin " + c.notice + " 20001");
    EXPECT_EQ(progress.calls[progress.calls.size() - 2], "20001");
    EXPECT_EQ(progress.calls.back(), "end");
  }
}

// 4000 bytes of 16-bit stereo are 2000 samples, each reduced to one byte, behind the extended
// header.
TEST_F(ImportTest, StereoSixteenBitsGivesAStereoVocWithHalfTheBytes) {
  ASSERT_EQ(Import("S.WAV", Wave(2, 22050, 16, Ramp(4000))).status, ImportStatus::Imported);
  Bytes out = Output();
  EXPECT_EQ(QueryHeader(out, kAskFileType), kTypeVocExtendedStereo);
  EXPECT_EQ(out.size(), size_t(kExtendedDataOffset + 2000 + 1));
}

// Chunks before and after the data, with "fmt" and "data" as text inside a LIST chunk that
// pushes the data beyond the first 1050 bytes: only the data chunk's bytes are sound.
TEST_F(ImportTest, WaveChunksAreWalkedWhereverTheyLie) {
  Bytes data = Ramp(3001, 9);
  // The LIST body is 2011 bytes: INFO, then an ICMT subchunk of 1999 bytes holding the words fmt
  // and data as text. This puts the real data chunk well past byte 1050.
  Bytes list = Join({AsBytes("INFOICMT"), Little(1999, 4), AsBytes("fmt data"), Bytes(1991, 'x')});
  Bytes file = Riff({RiffChunk("LIST", list), RiffChunk("fmt ", Format(1, 1, 11025, 8)), RiffChunk("JUNK", Bytes(7, 1)),
                     RiffChunk("data", data), RiffChunk("id3 ", Bytes(300, 0xEE))});
  ASSERT_EQ(Import("L.WAV", file).status, ImportStatus::Imported);
  EXPECT_EQ(Output(), ExpectedVoc(11025, 1, data));
}

// WAVE_FORMAT_EXTENSIBLE with the PCM subtype is read like plain PCM, and a fact chunk between the
// format and data chunks is passed over.
TEST_F(ImportTest, ExtensiblePcmIsImportedAndOtherFormatsAreRefused) {
  Bytes data = Ramp(1000);
  ASSERT_EQ(Import("E.WAV", Riff({RiffChunk("fmt ", ExtensibleFormat(2, 22050, 16, kPcmGuid)),
                                  RiffChunk("fact", Little(250, 4)), RiffChunk("data", data)}))
                .status,
            ImportStatus::Imported);
  EXPECT_EQ(Output(), ExpectedVoc(22050, 2, Reduced(data)));
  ASSERT_EQ(Import("E.WAV", Riff({RiffChunk("fmt ", ExtensibleFormat(1, 8000, 8, kPcmGuid)), RiffChunk("data", data)}))
                .status,
            ImportStatus::Imported);
  EXPECT_EQ(Output(), ExpectedVoc(8000, 1, data));

  struct Case {
    const char* what;
    Bytes format;
    std::string_view notice;
  } refused[] = {
      {"MS ADPCM", Format(2, 1, 11025, 4), kAdpcmWaveNotice},
      {"IMA ADPCM", Format(0x11, 1, 11025, 4), kAdpcmWaveNotice},
      {"float", Format(3, 1, 11025, 32), kWaveFormatNotice},
      {"a-law", Format(6, 1, 8000, 8), kWaveFormatNotice},
      {"24-bit PCM", Format(1, 1, 44100, 24), kWaveFormatNotice},
      {"extensible float", ExtensibleFormat(2, 44100, 16, kFloatGuid), kWaveFormatNotice},
      {"four channels", Format(1, 4, 22050, 16), kWaveChannelsNotice},
      {"no channels", Format(1, 0, 22050, 16), kWaveChannelsNotice},
  };
  for (const Case& c : refused) {
    // The output is filled first, so its emptiness afterwards shows the refusal empties an output
    // it had already created. Each refusal also counts three alerts.
    Put(kOutput, {1, 2, 3});
    ImportOutcome outcome = Import("R.WAV", Riff({RiffChunk("fmt ", c.format), RiffChunk("data", data)}));
    EXPECT_EQ(outcome.status, ImportStatus::Refused) << c.what;
    EXPECT_EQ(outcome.notice, c.notice) << c.what;
    EXPECT_EQ(outcome.alerts, 3) << c.what;
    EXPECT_TRUE(outcome.outputCreated) << c.what;
    EXPECT_TRUE(Has(kOutput)) << c.what;
    EXPECT_TRUE(Output().empty()) << c.what;  // the refused import leaves the output empty
  }
}

// The edges tested: mono from 3906 up to 1000000 Hz and stereo from 1954 up to 500000 Hz. Rates
// outside these, including 0 and 0xFFFFFFFF, are refused.
TEST_F(ImportTest, RatesWithoutATimeConstantAreRefused) {
  struct Case {
    uint16_t channels;
    uint32_t rate;
    bool imported;
  } cases[] = {
      {1, 3906, true},     {1, 3905, false},   {1, 0, false},          {1, 1000000, true},
      {1, 1000001, false}, {2, 1954, true},    {2, 1953, false},       {2, 500000, true},
      {2, 500001, false},  {1, 0xFFFFFFFF, false},
  };
  for (const Case& c : cases) {
    ImportOutcome outcome = Import("R.WAV", Wave(c.channels, c.rate, 8, Ramp(10)));
    EXPECT_EQ(outcome.status == ImportStatus::Imported, c.imported) << c.channels << " " << c.rate;
    if (!c.imported) {
      // The notice quotes the rate limited to INT32_MAX, so 0xFFFFFFFF shows as 2147483647.
      EXPECT_EQ(outcome.notice, RateNotice(int32_t(std::min<uint32_t>(c.rate, INT32_MAX))));
      EXPECT_TRUE(Output().empty());
    }
  }
  // An IFF file's rate from its VHDR goes through the same check.
  ImportOutcome iff = Import("Z.IFF", Iff({IffChunk("VHDR", Vhdr(0)), IffChunk("BODY", Ramp(10))}));
  EXPECT_EQ(iff.status, ImportStatus::Refused);
  EXPECT_EQ(iff.notice, RateNotice(0));
}

// Damaged and truncated files: the bytes that are there, or a refusal; never a read past
// the end.
TEST_F(ImportTest, DamagedWaveFiles) {
  Bytes data = Ramp(500);
  Bytes whole = Wave(1, 8000, 8, data);
  // The cut keeps the 44 bytes before the data and 123 samples, and all 123 are imported.
  Bytes cut(whole.begin(), whole.begin() + 44 + 123);
  ASSERT_EQ(Import("CUT.WAV", cut).status, ImportStatus::Imported);
  EXPECT_EQ(Output(), ExpectedVoc(8000, 1, Bytes(data.begin(), data.begin() + 123)));

  // A data size of "unknown" (streamed writers) runs to the end of the file.
  Bytes streamed = Riff({RiffChunk("fmt ", Format(1, 1, 8000, 8))});
  streamed = Join({streamed, AsBytes("data"), Little(0xFFFFFFFF, 4), data});
  ASSERT_EQ(Import("ST.WAV", streamed).status, ImportStatus::Imported);
  EXPECT_EQ(Output(), ExpectedVoc(8000, 1, data));

  // A format chunk whose size is wrong sends the walk astray: the first "data" among the
  // first 1050 bytes is used, as far as the end of the file.
  Bytes broken = Join({AsBytes("RIFF"), Little(0, 4), AsBytes("WAVEfmt "), Little(0x7777, 4),
                       Format(1, 1, 8000, 8), AsBytes("data"), Little(10, 4), data});
  ASSERT_EQ(Import("BR.WAV", broken).status, ImportStatus::Imported);
  EXPECT_EQ(Output(), ExpectedVoc(8000, 1, data));

  struct Case {
    const char* what;
    Bytes file;
    std::string_view notice;
  } refused[] = {
      {"only RIFF", AsBytes("RIFF"), kWaveNoFormatNotice},
      {"no data", Riff({RiffChunk("fmt ", Format(1, 1, 8000, 8))}), kWaveNoDataNotice},
      {"empty data", Wave(1, 8000, 8, {}), kNoSoundNotice},
      {"one byte of 16 bits", Wave(1, 8000, 16, {7}), kNoSoundNotice},
      {"cut inside the format chunk", Bytes(whole.begin(), whole.begin() + 30), kWaveFormatNotice},
      {"cut after the data chunk's name", Bytes(whole.begin(), whole.begin() + 40), kNoSoundNotice},
  };
  // A cut at 30 lies inside the format body that starts at byte 20. A cut at 40 keeps the data
  // chunk's name but not its size, which gives the no-sound notice rather than a format one.
  for (const Case& c : refused) {
    ImportOutcome outcome = Import("D.WAV", c.file);
    EXPECT_EQ(outcome.status, ImportStatus::Refused) << c.what;
    EXPECT_EQ(outcome.notice, c.notice) << c.what;
  }
}

// The samples come out as Flipped(body). Without a VHDR the rate is 10000.
TEST_F(ImportTest, AmigaIffWithAndWithoutVhdr) {
  Bytes body = Ramp(2500, 3);
  Bytes anno = IffChunk("ANNO", Bytes(1501, 'a'));  // odd: a pad byte follows
  struct Case {
    const char* what;
    Bytes file;
    int32_t rate;
    Bytes samples;
  } cases[] = {
      {"VHDR and BODY", Iff({IffChunk("VHDR", Vhdr(16726)), IffChunk("BODY", body)}), 16726, Flipped(body)},
      {"BODY beyond 1050 bytes, a chunk after it",
       Iff({anno, IffChunk("VHDR", Vhdr(8000)), IffChunk("BODY", body), IffChunk("ANNO", Bytes(40, 'z'))}), 8000,
       Flipped(body)},
      {"no VHDR", Iff({IffChunk("BODY", body)}), 10000, Flipped(body)},
  };
  for (const Case& c : cases) {
    progress.calls.clear();
    ASSERT_EQ(Import("A.IFF", c.file).status, ImportStatus::Imported) << c.what;
    EXPECT_EQ(Output(), ExpectedVoc(c.rate, 1, c.samples)) << c.what;
    // The progress total counts only the BODY's 2500 bytes.
    EXPECT_EQ(progress.calls.front(), "begin   Importing AMIGA IFF File   2500") << c.what;
  }

  // Without chunks to walk the samples start at offset 1050, as far as the end.
  Bytes loose = Join({AsBytes("FORM"), Big(0xFFFFFFF0, 4), AsBytes("8SVX"), Ramp(2000)});
  ASSERT_EQ(Import("B.IFF", loose).status, ImportStatus::Imported);
  EXPECT_EQ(Output(), ExpectedVoc(10000, 1, Flipped(Bytes(loose.begin() + 1050, loose.end()))));

  // An AIFF form type draws the type notice, and a VHDR built with a second argument of 1 draws
  // the compressed notice.
  ImportOutcome aiff = Import("C.AIF", Iff({IffChunk("COMM", Bytes(18, 0)), IffChunk("SSND", body)}, "AIFF"));
  EXPECT_EQ(aiff.notice, kIffTypeNotice);
  ImportOutcome packed = Import("D.IFF", Iff({IffChunk("VHDR", Vhdr(8000, 1)), IffChunk("BODY", body)}));
  EXPECT_EQ(packed.notice, kIffCompressedNotice);
}

// Each raw kind has a fixed header and rate. WFS skips 128 bytes, its SOUND signature included.
// .VOX skips 32 bytes at 6750 Hz. .NTI and .SAM skip nothing and play at 8368 Hz with their bytes
// flipped.
TEST_F(ImportTest, RawKindsSkipTheirHeadersAndFlipTheSignedOnes) {
  Bytes file = Ramp(9000, 1);
  // Two planted bytes show which kinds flip: 0x00 in the .SAM case and 0x80 in the .VOX case.
  file[128] = 0x00;
  file[200] = 0x80;
  auto from = [&](size_t skip) { return Bytes(file.begin() + long(skip), file.end()); };
  struct Case {
    std::string name;
    Bytes input;
    int32_t rate;
    Bytes samples;
    std::string notice;
  } cases[] = {
      {"A.WFS", Join({AsBytes("SOUND"), from(5)}), 10000, from(128), "   Importing WFS File   "},
      {"A.VOX", file, 6750, from(32), "   Importing .VOX File   "},
      {"A.NTI", file, 8368, Flipped(file), "   Importing .NTI File   "},
      {"A.SAM", file, 8368, Flipped(file), "   Importing .SAM File   "},
  };
  for (const Case& c : cases) {
    progress.calls.clear();
    ASSERT_EQ(Import(c.name, c.input).status, ImportStatus::Imported) << c.name;
    EXPECT_EQ(Output(), ExpectedVoc(c.rate, 1, c.samples)) << c.name;
    EXPECT_EQ(progress.calls.front(), "begin " + c.notice + " " + std::to_string(c.samples.size())) << c.name;
  }
  // A .SAM byte 0x00 becomes 0x80; a .VOX byte stays.
  Import("A.SAM", file);
  EXPECT_EQ(Output()[kPlainDataOffset + 128], 0x80);
  Import("A.VOX", file);
  // Byte 200 of the file lands at sample 168 of the .VOX output, after its 32-byte header is
  // skipped.
  EXPECT_EQ(Output()[kPlainDataOffset + 200 - 32], 0x80);
}

// The rate question is asked once per .SND import, and the file's first 16 bytes are skipped. An
// empty answer cancels and leaves the output empty.
TEST_F(ImportTest, SndAsksItsRateAndCanBeCancelled) {
  Bytes file = Ramp(100);
  int asked = 0;
  ImportQuestions questions;
  questions.sndRate = [&] {
    asked++;
    return std::optional<int32_t>(11025);
  };
  ASSERT_EQ(Import("A.SND", file, questions).status, ImportStatus::Imported);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Output(), ExpectedVoc(11025, 1, Bytes(file.begin() + 16, file.end())));

  questions.sndRate = [] { return std::optional<int32_t>(); };
  ImportOutcome cancelled = Import("A.SND", file, questions);
  EXPECT_EQ(cancelled.status, ImportStatus::Cancelled);
  EXPECT_TRUE(Output().empty());
}

// The MOD choice receives the module's full path and the output name. A false answer cancels the
// import, and true counts as imported.
TEST_F(ImportTest, ModModulesGoToTheSampleChoice) {
  std::string module, target;
  ImportQuestions questions;
  questions.modSample = [&](const std::string& m, const std::string& t) {
    module = m;
    target = t;
    return false;
  };
  EXPECT_EQ(Import("SONG.MOD", Bytes(2000, 0), questions).status, ImportStatus::Cancelled);
  EXPECT_EQ(module, "C:\\SONG.MOD");
  EXPECT_EQ(target, kOutput);
  questions.modSample = [](const std::string&, const std::string&) { return true; };
  EXPECT_EQ(Import("SONG.MOD", Bytes(2000, 0), questions).status, ImportStatus::Imported);
}

TEST_F(ImportTest, MislabeledVocAndUnknownKinds) {
  // Two known bytes in the output let the test see whether the import touched it.
  Put(kOutput, {9, 9});
  Bytes voc = ExpectedVoc(8000, 1, Ramp(10));
  ImportOutcome mislabeled = Import("A.WAV", voc);
  EXPECT_EQ(mislabeled.status, ImportStatus::Refused);
  EXPECT_EQ(mislabeled.notice, kMislabeledNotice);
  EXPECT_EQ(mislabeled.alerts, 3);
  EXPECT_FALSE(mislabeled.outputCreated);
  EXPECT_EQ(Output(), Bytes({9, 9}));  // refused before the output is made

  // Unknown kinds leave an empty output behind, and the notice names the file without its folder.
  for (const char* name : {"a.snd", "NOTES.TXT"}) {
    ImportOutcome unknown = Import(name, Ramp(100));
    EXPECT_EQ(unknown.status, ImportStatus::Refused) << name;
    EXPECT_EQ(unknown.notice, UnknownKindNotice(std::string("C:\\") + name)) << name;
    EXPECT_TRUE(Output().empty()) << name;
  }
  EXPECT_EQ(UnknownKindNotice("C:\\DIR\\A.TXT"), "  A.TXT is NOT a known sound file  ");
  EXPECT_EQ(WriteProtectedNotice("C:\\DIR\\A.WAV"), "  C:\\DIR\\A.WAV is WRITE PROTECTED  ");
  std::string deep = "C:\\" + std::string(46, 'D') + "\\A.WAV";  // 78 characters with the words
  EXPECT_EQ(WriteProtectedNotice(deep), "  " + deep + " is WRITE PROTECTED  ");
  // Two characters more, 80 with the words, and the notice falls back to the bare file name.
  EXPECT_EQ(WriteProtectedNotice("C:\\X" + deep.substr(2)), "  A.WAV is WRITE PROTECTED  ");

  // A source that cannot be opened is refused with CannotOpenNotice for that path.
  ImportOutcome missing = ImportFile("C:\\NONE.WAV", kOutput, {}, progress);
  EXPECT_EQ(missing.status, ImportStatus::Refused);
  EXPECT_EQ(missing.notice, CannotOpenNotice("C:\\NONE.WAV"));
}

TEST_F(ImportTest, InsertOutputBesideTheSource) {
  fs::create_directories(Host("SUB"));
  Put("SUB/A.VOX", Ramp(100));
  std::string output = ImportOutputName("C:\\SUB\\A.VOX", true);
  ASSERT_EQ(ImportFile("C:\\SUB\\A.VOX", output, {}, progress).status, ImportStatus::Imported);
  // The 68 bytes past the .VOX header's 32, at 6750 Hz, land in $$IMP inside SUB.
  EXPECT_EQ(Get("SUB/$$IMP"), ExpectedVoc(6750, 1, Ramp(68, 32 * 7)));
}

TEST_F(ImportTest, FailedWriteDeletesTheOutput) {
  Put("A.VOX", Ramp(100));
  fs::create_directories(Host("$$Edit.voc"));  // the output cannot be created
  ImportOutcome outcome = ImportFile("C:\\A.VOX", kOutput, {}, progress);
  // The failure to create the output is reported as a refusal with the write notice.
  EXPECT_EQ(outcome.status, ImportStatus::Refused);
  EXPECT_EQ(outcome.notice, kImportWriteNotice);
}

// Files made by today's tools, compared sample for sample with what sox reads from them.
class RealWorldImport : public ImportTest {
 protected:
  // Runs a program and fails the test, showing its error output, unless it exits with 0.
  void Run(const std::vector<std::string>& args) {
    ProcessResult r = RunProcess(args[0], std::vector<std::string>(args.begin() + 1, args.end()));
    ASSERT_EQ(r.status, 0) << args[0] << ": " << r.err;
  }
  // The samples as sox decodes them, in the encoding given.
  Bytes Decoded(const std::string& file, const std::string& encoding, const std::string& bits) {
    // -L asks for little-endian raw samples, the byte order Reduced reads for 16-bit data.
    Run({"/usr/bin/sox", Host(file), "-t", "raw", "-e", encoding, "-b", bits, "-L", Host("raw")});
    return Get("raw");
  }
};

// sox makes 0.3 s of a 300-900 Hz sweep with a 440 Hz tone in each format, with -D turning dither
// off. The import must match sox's own decoding of the same file, with 16-bit data reduced.
TEST_F(RealWorldImport, SoxWaveFilesAndIff) {
  struct Case {
    std::string file;
    std::vector<std::string> format;
    int channels, bits;
    int32_t rate;
  } cases[] = {
      {"M8.WAV", {"-r", "11025", "-c", "1", "-b", "8"}, 1, 8, 11025},
      {"S8.WAV", {"-r", "22050", "-c", "2", "-b", "8"}, 2, 8, 22050},
      {"M16.WAV", {"-r", "16000", "-c", "1", "-b", "16"}, 1, 16, 16000},
      {"S16.WAV", {"-r", "22050", "-c", "2", "-b", "16"}, 2, 16, 22050},
      {"M8.IFF", {"-r", "8000", "-c", "1", "-b", "8", "-t", "8svx"}, 1, 8, 8000},
  };
  for (const Case& c : cases) {
    std::vector<std::string> make = {"/usr/bin/sox", "-D", "-n"};
    make.insert(make.end(), c.format.begin(), c.format.end());
    make.insert(make.end(), {Host(c.file), "synth", "0.3", "sine", "300-900", "sine", "440"});
    Run(make);
    ASSERT_EQ(ImportFile("C:\\" + c.file, kOutput, {}, progress).status, ImportStatus::Imported) << c.file;
    Bytes samples = c.bits == 16 ? Reduced(Decoded(c.file, "signed", "16")) : Decoded(c.file, "unsigned", "8");
    EXPECT_EQ(Output(), ExpectedVoc(c.rate, c.channels, samples)) << c.file;
  }
}

TEST_F(RealWorldImport, EspeakSpeechAndSoxExtensibleFile) {
  // The expected file says espeak-ng's output is 16-bit mono at 22050 Hz.
  Run({"/usr/bin/espeak-ng", "-w", Host("HELLO.WAV"), "hello"});
  ASSERT_EQ(ImportFile("C:\\HELLO.WAV", kOutput, {}, progress).status, ImportStatus::Imported);
  EXPECT_EQ(Output(), ExpectedVoc(22050, 1, Reduced(Decoded("HELLO.WAV", "signed", "16"))));

  // sox writes WAVE_FORMAT_EXTENSIBLE for more than two channels, which the VOC format
  // cannot hold.
  Run({"/usr/bin/sox", "-D", "-n", "-r", "22050", "-c", "4", "-b", "16", Host("Q.WAV"), "synth", "0.1", "sine", "440"});
  // The four-channel extensible file is refused with the same notice as a plain four-channel
  // format.
  EXPECT_EQ(ImportFile("C:\\Q.WAV", kOutput, {}, progress).notice, kWaveChannelsNotice);
}

}  // namespace
