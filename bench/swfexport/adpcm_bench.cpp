// The SWF ADPCM encoder beside ffmpeg's: the time to encode 60 s of 44.1 kHz
// mono at 4 bits (ours in process, ffmpeg's "utime" from -benchmark for the
// same WAV), and on quiet input the SNR against the source of both encoders'
// output after ffmpeg's decoding.
#include "platform/swfkit/FSControlTags.h"
#include "platform/swfkit/FSMedia.h"
#include "platform/swfkit/FSMovie.h"
#include "swfexport/objects/SAdpcmEncoder.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int kRate = 44100;
const int kSeconds = 60;
const int kBits = 4;
// This value goes only to the encoder's constructor; the WAV header and the DefineSound spell out
// mono and 16 bits themselves, so changing the format means changing all three.
const int kMono16 = 2;

// A fixed seed makes the noise repeatable, so successive runs of the bench encode the same
// samples.
std::vector<int16_t> Signal(double amplitude, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-0.02, 0.02);
    std::vector<int16_t> s(size_t(kRate) * kSeconds);
    const double pi = 3.14159265358979323846;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = double(i) / kRate;
        // The envelope swings between 0.2 and 1.0 three times a second, and the tone weights add
        // up to 1, so with the noise |v| stays within 1.02. Amplitude 20000 therefore peaks below
        // 20400; an amplitude above about 32100 could overflow int16_t.
        const double v = (0.6 + 0.4 * std::sin(2 * pi * 3 * t)) *
                         (0.5 * std::sin(2 * pi * 180 * t) + 0.3 * std::sin(2 * pi * 540 * t) + 0.2 * std::sin(2 * pi * 1300 * t)) +
                         noise(random);
        s[i] = int16_t(std::lround(amplitude * v));
    }
    return s;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // later command opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWav(const std::string& path, const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> w;
    const auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(uint8_t(v >> (8 * i))); };
    const auto u16 = [&](uint32_t v) { w.push_back(uint8_t(v)); w.push_back(uint8_t(v >> 8)); };
    // Copies exactly four characters, which is why "fmt " carries a trailing space.
    const auto text = [&](const char* t) { w.insert(w.end(), t, t + 4); };
    const uint32_t size = uint32_t(samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    text("RIFF"); u32(36 + size); text("WAVE");
    text("fmt "); u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
    text("data"); u32(size);
    for (int16_t s : samples)
        u16(uint16_t(s));
    WriteBytes(path, w);
}

// Reads to the end of the output and then waits in pclose, so files the command writes are
// finished when this returns.
std::string Run(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r"))
    {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

std::vector<int16_t> Decode(const std::string& swf, const std::string& raw)
{
    Run(std::string("'") + QZ_FFMPEG + "' -v error -y -i '" + swf + "' -f s16le -acodec pcm_s16le '" + raw + "' 2>&1");
    const std::vector<uint8_t> bytes = ReadBytes(raw);
    std::vector<int16_t> s(bytes.size() / 2);
    // Samples are stored low byte first: bytes 0x34 0x12 give 0x1234.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return s;
}

double Snr(const std::vector<int16_t>& source, const std::vector<int16_t>& decoded)
{
    double signal = 0, noise = 0;
    // Only the common length is compared, index by index, so padding at the end of a decoded sound
    // does not count as noise.
    const size_t n = std::min(source.size(), decoded.size());
    for (size_t i = 0; i < n; ++i)
    {
        signal += double(source[i]) * source[i];
        noise += (double(source[i]) - decoded[i]) * (double(source[i]) - decoded[i]);
    }
    // Identical samples would divide by zero, so 200 dB stands for a perfect match. A signal
    // energy 100 times the noise energy gives 20 dB.
    return noise == 0 ? 200.0 : 10 * std::log10(signal / noise);
}

std::vector<uint8_t> Encode(const std::vector<int16_t>& samples)
{
    // A new encoder for each call keeps state from one timed run out of the next.
    SAdpcmEncoder encoder(kMono16, kBits);
    std::vector<uint8_t> out;
    encoder.Encode(samples.data(), int(samples.size()), out);
    encoder.Finish(out);
    return out;
}

// Our encoded sound wrapped as a DefineSound, for ffmpeg to decode.
void WriteSwf(const std::string& path, const std::vector<uint8_t>& data, size_t frames)
{
    transform::FSMovie movie(false, 8);
    movie.setFrameSize(transform::FSBounds(0, 0, 2000, 2000));
    movie.add(std::make_shared<transform::FSDefineSound>(1, transform::kSoundADPCM, kRate, 1, 16, int64_t(frames), data));
    movie.add(std::make_shared<transform::FSShowFrame>());
    WriteBytes(path, movie.encode());
}

double FfmpegUtime(const std::string& wav, const std::string& swf)
{
    const std::string log = Run(std::string("'") + QZ_FFMPEG + "' -hide_banner -nostats -benchmark -y -i '" + wav +
                                "' -c:a adpcm_swf -f flv '" + swf + "' 2>&1");
    const size_t at = log.find("utime=");
    // The 6 skips "utime=", and atof stops at the unit: "utime=0.215s" gives 0.215. A log without
    // the figure gives -1, which the minimum in main then keeps.
    return at == std::string::npos ? -1.0 : std::atof(log.c_str() + at + 6);
}

}  // namespace

int main()
{
    // A missing ffmpeg ends the bench with exit code 0, so it does not count as a failure.
    if (std::string(QZ_FFMPEG).find("NOTFOUND") != std::string::npos || access(QZ_FFMPEG, X_OK) != 0)
    {
        std::printf("ffmpeg is not installed: no reference figures\n");
        return 0;
    }
    // mkdtemp replaces the X characters in place, so this must be a writable array.
    char folder[] = "/tmp/qz-adpcm-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string dir = folder;

    const std::vector<int16_t> loud = Signal(20000, 1);
    WriteWav(dir + "/loud.wav", loud);
    double best = 1e9;
    size_t bytes = 0;
    for (int run = 0; run < 5; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        bytes = Encode(loud).size();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    double reference = 1e9;
    for (int run = 0; run < 3; ++run)
        reference = std::min(reference, FfmpegUtime(dir + "/loud.wav", dir + "/ffmpeg_loud.flv"));
    std::printf("adpcm_encode_60s_seconds = %.4f (ffmpeg_adpcm_swf_utime_seconds = %.4f; %zu bytes)\n", best,
                reference, bytes);

    const std::vector<int16_t> quiet = Signal(150, 2);
    WriteWav(dir + "/quiet.wav", quiet);
    WriteSwf(dir + "/ours.swf", Encode(quiet), quiet.size());
    // Called for the file it writes; the time is not used here.
    FfmpegUtime(dir + "/quiet.wav", dir + "/theirs.flv");
    const double ours = Snr(quiet, Decode(dir + "/ours.swf", dir + "/ours.raw"));
    const double theirs = Snr(quiet, Decode(dir + "/theirs.flv", dir + "/theirs.raw"));
    std::printf("adpcm_quiet_snr_db = %.2f (ffmpeg_adpcm_swf_quiet_snr_db = %.2f)\n", ours, theirs);

    // rmdir removes only an empty folder, so each file written above has to be listed here.
    for (const char* name : {"loud.wav", "ffmpeg_loud.flv", "quiet.wav", "ours.swf", "theirs.flv", "ours.raw", "theirs.raw"})
        std::remove((dir + "/" + name).c_str());
    ::rmdir(folder);
    return 0;
}
