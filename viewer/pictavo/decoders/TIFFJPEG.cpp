#include "viewer/pictavo/decoders/TIFFJPEG.h"

#include "platform/UserInterface.h"
#include "viewer/pictavo/GraphicStrings.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <utility>

#include <jerror.h>
#include <jpeglib.h>
#include <malloc.h>

// A decompressor with our own handlers. No exception may pass through libjpeg's frames and no window may
// open inside them, so the handlers only take note, and Call acts on it afterwards.
class TTIFFJPEGDecoder::TLibrary {
public:
    TLibrary() {
#ifdef M_TOP_PAD
        // libjpeg frees its work space after every strip. Handing that back to the kernel each time, and
        // fetching it again, would take half as long as the decoding.
        mallopt(M_TOP_PAD, 2 << 20);
#endif
        Decompressor.err = jpeg_std_error(&ErrorManager);
        Decompressor.client_data = this;
        ErrorManager.error_exit = [](j_common_ptr info) { std::longjmp(Of(info).Escape, 1); };
        ErrorManager.emit_message = [](j_common_ptr, int) {};
        SourceManager.init_source = SourceManager.term_source = [](j_decompress_ptr) {};
        SourceManager.fill_input_buffer = FillInputBuffer;
        SourceManager.skip_input_data = SkipInputData;
        SourceManager.resync_to_restart = jpeg_resync_to_restart;
        ProgressManager.progress_monitor = LimitScans;

        Call([this] { jpeg_create_decompress(&Decompressor); });
        Decompressor.src = &SourceManager;
        Decompressor.progress = &ProgressManager;
    }
    ~TLibrary() {
        jpeg_destroy_decompress(&Decompressor);
    }

    // An error jumps out of the function, which must therefore hold nothing that has a destructor.
    template <typename Function>
    void Call(Function function) {
        const bool succeeded = Try(function);
        if (RanDry)
            WarnOfEndOfInput();
        if (!succeeded)
            RaiseGraphicErrorFmt(SJPEGError, ErrorManager.msg_code);
    }

    void SetInput(TBytes bytes) {
        SourceManager.next_input_byte = bytes.data();
        SourceManager.bytes_in_buffer = bytes.size();
    }

    void WarnOfEndOfInput() {
        if (!std::exchange(Warned, true))
            User().MessageBox(
                {.Text = SJPEGEndOfInput, .Title = SWarning, .Icon = TMessageIcon::Exclamation});
    }

    jpeg_decompress_struct Decompressor{};

private:
    static TLibrary& Of(auto* info) {
        return *static_cast<TLibrary*>(info->client_data);
    }

    template <typename Function>
    bool Try(Function& function) {
        if (setjmp(Escape) != 0)
            return false;
        function();
        return true;
    }

    // All of the input was there from the start, so it has ended too early.
    static boolean FillInputBuffer(j_decompress_ptr info) {
        static constexpr std::uint8_t endOfImage[] = {0xFF, JPEG_EOI};
        Of(info).RanDry = true;
        Of(info).SetInput(endOfImage);
        return TRUE;
    }

    static void SkipInputData(j_decompress_ptr info, long count) {
        const TBytes input(info->src->next_input_byte, info->src->bytes_in_buffer);
        if (std::cmp_greater(count, input.size()))
            FillInputBuffer(info);
        else if (count > 0)
            Of(info).SetInput(input.subspan(count));
    }

    // A scan of a few bytes costs a pass over the whole strip. No writer uses more than a dozen or two.
    static void LimitScans(j_common_ptr info) {
        constexpr int mostScans = 100;
        if (Of(info).Decompressor.input_scan_number > mostScans)
            ERREXIT(info, JERR_BAD_SCAN_SCRIPT);
    }

    jpeg_error_mgr ErrorManager{};
    jpeg_source_mgr SourceManager{};
    jpeg_progress_mgr ProgressManager{};
    std::jmp_buf Escape{};
    bool RanDry = false;
    bool Warned = false;
};

TTIFFJPEGDecoder::TTIFFJPEGDecoder(const TImageProperties& imageProperties)
    : ImageProperties(imageProperties), Library(std::make_unique<TLibrary>()) {
    if (ImageProperties.JPEGTables.empty())
        return;
    Library->SetInput(ImageProperties.JPEGTables);
    int found = 0;
    Library->Call([&] { found = jpeg_read_header(&Library->Decompressor, FALSE); });
    if (found != JPEG_HEADER_TABLES_ONLY)
        RaiseCompressionError(SJPEGBogusTables);
}

TTIFFJPEGDecoder::~TTIFFJPEGDecoder() = default;

TDecoded TTIFFJPEGDecoder::Decode(TBytes source, TWritableBytes dest) {
    if (source.empty()) { // the file ends before this strip
        Library->WarnOfEndOfInput();
        return {};
    }

    auto& info = Library->Decompressor;
    Library->SetInput(source);
    Library->Call([&] {
        jpeg_abort_decompress(&info); // keeps the tables
        jpeg_read_header(&info, TRUE);
    });
    CheckHeader();

    // Of an unknown colour space libjpeg refuses to make BGR, so only YCbCr gets any further.
    info.jpeg_color_space = ImageProperties.ColorModel == cmYCbCr ? JCS_YCbCr : JCS_UNKNOWN;
    info.out_color_space = JCS_EXT_BGR;
    Library->Call([&] { jpeg_start_decompress(&info); });

    const std::size_t bytesPerLine = std::size_t{info.output_width} * info.output_components;
    if (dest.size() % bytesPerLine != 0)
        RaiseCompressionError(SJPEGFractionalLine);
    std::size_t written = 0;
    Library->Call([&] {
        for (; written < dest.size(); written += bytesPerLine)
            if (auto* line = &dest[written]; jpeg_read_scanlines(&info, &line, 1) != 1)
                break;
        jpeg_finish_decompress(&info);
    });
    return {source.size(), written};
}

void TTIFFJPEGDecoder::CheckHeader() const {
    const auto& info = Library->Decompressor;
    const auto& expected = ImageProperties;
    constexpr unsigned separatePlanes = 2;
    const bool interleaved = expected.PlanarConfiguration != separatePlanes; // 0 when not stated, as is usual

    if (info.image_width != expected.Width ||
        info.image_height != std::min(expected.RowsPerStrip.front(), expected.Height - expected.CurrentRow))
        RaiseCompressionError(SJPEGStripSize);
    if (std::cmp_not_equal(info.num_components, interleaved ? expected.SamplesPerPixel : 1))
        RaiseCompressionError(SJPEGComponentCount);
    if (std::cmp_not_equal(info.data_precision, expected.BitsPerSample))
        RaiseCompressionError(SJPEGDataPrecision);

    // Subsampled chroma is written as luma that has more samples than the other components.
    const auto& subsampling = expected.YCbCrSubsampling;
    for (int index = 0; index < info.num_components; ++index) {
        const auto& component = info.comp_info[index];
        const bool isLuma = index == 0 && interleaved && !subsampling.empty();
        if (component.h_samp_factor != (isLuma ? subsampling[0] : 1) ||
            component.v_samp_factor != (isLuma ? subsampling[1] : 1))
            RaiseCompressionError(SJPEGSamplingFactors);
    }
}
