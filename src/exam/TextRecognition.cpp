#include "exam/TextRecognition.h"

#include <QFile>
#include <QHash>

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace exam {
namespace {

// Leptonica's pictures, released with the owner.
struct PixFree
{
    void operator()(Pix *pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<Pix, PixFree>;

PixPtr toPix(const GreyPicture &picture)
{
    PixPtr pix(pixCreate(picture.width, picture.height, 8));
    if (!pix)
        return pix;
    const uchar *row = reinterpret_cast<const uchar *>(picture.pixels.constData());
    for (int y = 0; y < picture.height; ++y, row += picture.width) {
        l_uint32 *line = pixGetData(pix.get()) + y * pixGetWpl(pix.get());
        for (int x = 0; x < picture.width; ++x)
            SET_DATA_BYTE(line, x, row[x]);
    }
    return pix;
}

GreyPicture fromPix(Pix *pix)
{
    GreyPicture picture;
    picture.width = int(pixGetWidth(pix));
    picture.height = int(pixGetHeight(pix));
    picture.pixels.resize(qsizetype(picture.width) * picture.height);
    uchar *row = reinterpret_cast<uchar *>(picture.pixels.data());
    for (int y = 0; y < picture.height; ++y, row += picture.width) {
        const l_uint32 *line = pixGetData(pix) + y * pixGetWpl(pix);
        for (int x = 0; x < picture.width; ++x)
            row[x] = uchar(GET_DATA_BYTE(line, x));
    }
    return picture;
}

bool isCjk(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x3000 && u <= 0x303F)
        || (u >= 0xFF00 && u <= 0xFFEF) || u == 0x201C || u == 0x201D || u == 0x2018 || u == 0x2019 || u == 0x2026
        || u == 0x00B7;
}

} // namespace

bool looksBlank(const GreyPicture &picture)
{
    if (picture.isNull())
        return true;
    const auto [darkest, lightest] = std::minmax_element(picture.pixels.cbegin(), picture.pixels.cend(),
                                                         [](char a, char b) { return uchar(a) < uchar(b); });
    // Text needs some contrast; a few levels apart is compression or dithering.
    constexpr int Flat = 8;
    return uchar(*lightest) - uchar(*darkest) < Flat;
}

PictureFile readPictureFile(const QString &path)
{
    PictureFile file;
    // Leptonica prints its complaints itself; the player gets ours.
    setMsgSeverity(L_SEVERITY_NONE);
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        file.error = QStringLiteral("无法读取图片 %1：%2").arg(path, source.errorString());
        return file;
    }
    const QByteArray bytes = source.readAll();
    PixPtr pix(bytes.isEmpty()
                   ? nullptr
                   : pixReadMem(reinterpret_cast<const l_uint8 *>(bytes.constData()), size_t(bytes.size())));
    PixPtr grey(pix ? pixConvertTo8(pix.get(), 0) : nullptr);
    if (!grey) {
        file.error = QStringLiteral("%1 不是可读的图片（支持 PNG、JPEG、BMP、TIFF、GIF、WebP）").arg(path);
        return file;
    }
    file.picture = fromPix(grey.get());
    return file;
}

QString tidyRecognisedText(const QString &raw)
{
    // Half-width marks the recogniser reads where a Chinese sentence has full-width ones.
    static const QHash<QChar, QChar> fullWidth{{u'?', u'？'}, {u',', u'，'}, {u':', u'：'}, {u';', u'；'},
                                               {u'!', u'！'}, {u'(', u'（'}, {u')', u'）'}};
    const QString text = raw.simplified();
    QString tidy;
    tidy.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        const QChar before = tidy.isEmpty() ? QChar() : tidy.back();
        const QChar after = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c == u' ') {
            // A blank beside a Chinese character is the recogniser's, not the game's.
            if (isCjk(before) || isCjk(after))
                continue;
        } else if (fullWidth.contains(c) && (isCjk(before) || (before.isNull() && isCjk(after)))) {
            c = fullWidth.value(c);
        }
        tidy += c;
    }
    return tidy;
}

GreyPicture prepareForRecognition(const GreyPicture &picture)
{
    if (picture.isNull())
        return picture;
    PixPtr pix = toPix(picture);
    // The game draws light text on a dark ground: the recogniser wants dark on light.
    l_float32 mean = 0;
    pixGetAverageMasked(pix.get(), nullptr, 0, 0, 1, L_MEAN_ABSVAL, &mean);
    if (mean < 128)
        pixInvert(pix.get(), pix.get());

    // Text covers a small part of a question's picture: the darkest 2 % is
    // the core of its strokes, and from the darkest quarter on it is ground.
    // Stretching that range over the whole scale makes the ground white,
    // stripes and speckles included, and the strokes black (measured on the
    // pictures of bench/ExamRecognitionBench: characters read right went
    // from 93.5 to 97 %).
    QByteArray levels = fromPix(pix.get()).pixels;
    std::sort(levels.begin(), levels.end(), [](char a, char b) { return uchar(a) < uchar(b); });
    auto darkest = [&levels](int percent) { return int(uchar(levels[levels.size() * percent / 100])); };
    const int strokes = darkest(2);
    const int ground = darkest(25);
    constexpr int LeastContrast = 10;
    if (ground > strokes + LeastContrast)
        pixGammaTRC(pix.get(), pix.get(), 1.0f, strokes, ground);

    // The game's 14-20 px text reads best at twice that size; a picture of a
    // line or two is that small.
    constexpr int SmallPicture = 80;
    if (picture.height < SmallPicture)
        pix.reset(pixScaleGrayLI(pix.get(), 2.0f, 2.0f));
    if (!pix)
        return {};
    return fromPix(pix.get());
}

namespace {

// Tesseract with the Simplified Chinese model, loaded on first use and kept.
class TextRecognizer
{
public:
    ~TextRecognizer()
    {
        if (m_engine)
            m_engine->End();
    }

    // Loads the model (once); the reason when it cannot be.
    QString load();
    Recognition read(const GreyPicture &picture);

private:
    std::unique_ptr<tesseract::TessBaseAPI> m_engine;
    QString m_loadError;
    bool m_loaded = false;
};

QString TextRecognizer::load()
{
    if (m_loaded)
        return m_loadError;
    m_loaded = true;
    // Tesseract runs parts of its network on four OpenMP threads: for a
    // line or two of text that costs more than it saves (the benchmark read
    // a picture in 79 ms on one thread, 104 ms on four). libgomp reads
    // OMP_THREAD_LIMIT only as it loads, before main(); allowing no active
    // parallel region does the same at run time.
    using SetLevels = void (*)(int);
    if (auto setLevels = reinterpret_cast<SetLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels")))
        setLevels(0);
    m_engine = std::make_unique<tesseract::TessBaseAPI>();
    if (m_engine->Init(nullptr, "chi_sim", tesseract::OEM_LSTM_ONLY) != 0) {
        m_engine.reset();
        m_loadError = QStringLiteral("无法载入中文识别模型（请安装 tesseract-ocr-chi-sim）");
        return m_loadError;
    }
    // One line or a few lines of a question, nothing else on the picture.
    m_engine->SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
    m_engine->SetVariable("tessedit_do_invert", "0");
    m_engine->SetVariable("debug_file", "/dev/null");
    return {};
}

Recognition TextRecognizer::read(const GreyPicture &picture)
{
    Recognition result;
    if (const QString problem = load(); !problem.isEmpty()) {
        result.error = problem;
        return result;
    }
    const GreyPicture prepared = prepareForRecognition(picture);
    if (prepared.isNull())
        return result;
    PixPtr pix = toPix(prepared);
    m_engine->SetImage(pix.get());
    m_engine->SetSourceResolution(300);
    std::unique_ptr<char[]> text(m_engine->GetUTF8Text());
    m_engine->Clear();
    if (text)
        result.text = tidyRecognisedText(QString::fromUtf8(text.get()));
    return result;
}

} // namespace

Recognition recognise(const GreyPicture &picture)
{
    static std::mutex lock;
    static TextRecognizer recognizer;
    const std::lock_guard guard(lock);
    return recognizer.read(picture);
}

} // namespace exam
