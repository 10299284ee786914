/*
 * Packs a build into a share code and reads one back. shareCode writes a head byte for role and
 * sect, then the level, each attribute's points and each acupoint as seven-bit variable-length
 * numbers. It appends a two-byte checksum and puts the base64 text behind the prefix.
 * buildFromShareCode undoes each step in the same order, refusing the code with a Chinese reason
 * at the first mismatch, and finally hands the build to buildProblem.
 */
#include "simulator/ShareCode.h"

#include "simulator/SectTable.h"

#include <QByteArray>

namespace simulator {
namespace {

// Version 1 of the layout below; a new layout takes the next letter.
const QString Prefix = QStringLiteral("JY1");

// Small numbers take one byte: seven bits a byte, low bits first.
void putNumber(QByteArray &out, quint32 value)
{
    // Example: 300 is written as 0xAC then 0x02; the set top bit of the first byte says another
    // byte follows.
    while (value >= 0x80) {
        out.append(char(0x80 | (value & 0x7f)));
        value >>= 7;
    }
    out.append(char(value));
}

// Signed numbers zigzag so that small negative ones stay short.
quint32 zigzag(qint32 value)
{
    // Maps 0, −1, 1, −2 to 0, 1, 2, 3; the arithmetic shift spreads the sign bit over all 32 bits.
    return (quint32(value) << 1) ^ quint32(value >> 31);
}

qint32 unzigzag(quint32 value)
{
    // The inverse of zigzag: the low bit gives the sign, so 3 gives −2 and 2 gives 1.
    return qint32(value >> 1) ^ -qint32(value & 1);
}

class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }
    // Reads at most five bytes. Running out of bytes, or a fifth byte that still has its top bit
    // set, gives nothing.
    std::optional<quint32> number()
    {
        quint32 value = 0;
        for (int shift = 0; shift < 32 && m_at < m_bytes.size(); shift += 7) {
            const auto byte = quint8(m_bytes[m_at++]);
            value |= quint32(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return value;
        }
        return std::nullopt;
    }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

// Qt's 16-bit checksum of the payload, stored high byte first.
QByteArray checksum(const QByteArray &payload)
{
    const quint16 sum = qChecksum(payload);
    QByteArray bytes;
    bytes.append(char(sum >> 8)).append(char(sum & 0xff));
    return bytes;
}

} // namespace

QString shareCode(const Build &build)
{
    QByteArray payload;
    // Role and sect share a byte: the sect's place in the sect table, 0 for none.
    const qsizetype sect = sectNames().indexOf(build.sect) + 1;
    // Role takes the high four bits and sect the low four, so with nine sects the sect value runs
    // from 0 to 9. A sect name not in the table gives indexOf −1, hence 0.
    payload.append(char(build.role << 4 | sect));
    // Level 60 zigzags to 120 and takes one byte; level 100 zigzags to 200 and takes two.
    putNumber(payload, zigzag(build.level));
    for (int points : build.points)
        putNumber(payload, quint32(points));
    // 0 marks an acupoint with no level. A level is stored one above its zigzag, so level 0
    // becomes 1 and level 3 becomes 7.
    for (const auto &level : build.acupoints)
        putNumber(payload, level ? zigzag(*level) + 1 : 0);
    // The checksum covers every byte before it, the head byte included.
    payload += checksum(payload);
    return Prefix
        + QString::fromLatin1(payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

SharedBuild buildFromShareCode(const QString &text)
{
    const QString code = text.trimmed();
    const QString foreign = QStringLiteral("这不是本工具箱的分享码：分享码以“%1”开头。").arg(Prefix);
    // A code that starts with JY but has another version is told apart from text that is no share
    // code at all.
    if (!code.startsWith(Prefix)) {
        if (code.startsWith(QLatin1String("JY")))
            return {std::nullopt, QStringLiteral("这个分享码来自更新版本的工具箱，请先更新本工具箱。")};
        return {std::nullopt, foreign};
    }
    const QString damaged = QStringLiteral("分享码已损坏（可能少复制或多复制了字符），请重新复制完整的分享码。");
    const auto encoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
    const QByteArray encoded = code.mid(Prefix.size()).toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(
        encoded, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    // Only the code's own spelling counts: spare bits set in the last
    // character are a damaged code too.
    if (!decoded || decoded.decoded.size() < 3 || decoded.decoded.toBase64(encoding) != encoded)
        return {std::nullopt, damaged};
    // The last two bytes are the checksum; the size check above guarantees that the head byte is
    // still there.
    const QByteArray payload = decoded.decoded.chopped(2);
    if (checksum(payload) != decoded.decoded.right(2))
        return {std::nullopt, damaged};

    Build build;
    const auto head = quint8(payload[0]);
    build.role = head >> 4;
    const int sect = head & 0x0f;
    const QStringList sects = sectNames();
    // Sect 0 means no sect; any value above the table size is refused.
    if (sect > sects.size())
        return {std::nullopt, damaged};
    build.sect = sect ? sects[sect - 1] : QString();
    // Numbers are read from the byte after the head.
    Reader reader(payload.mid(1));
    const auto level = reader.number();
    if (!level)
        return {std::nullopt, damaged};
    build.level = unzigzag(*level);
    for (int &points : build.points) {
        const auto value = reader.number();
        // Points are kept only when they fit an int.
        if (!value || *value > quint32(std::numeric_limits<int>::max()))
            return {std::nullopt, damaged};
        points = int(*value);
    }
    for (auto &acupoint : build.acupoints) {
        const auto value = reader.number();
        if (!value)
            return {std::nullopt, damaged};
        // Removes the writer's +1: 0 is no level, and 7 becomes level 3.
        acupoint = *value ? std::optional<int>(unzigzag(*value - 1)) : std::nullopt;
    }
    // Bytes left over after the last acupoint mean the code does not follow this layout.
    if (!reader.atEnd())
        return {std::nullopt, damaged};
    // Only a code that decoded cleanly reaches buildProblem, and its reason is wrapped in the
    // refusal message.
    if (const QString problem = buildProblem(build); !problem.isEmpty())
        return {std::nullopt, QStringLiteral("分享码里的方案无效：%1。").arg(problem)};
    return {build, {}};
}

} // namespace simulator
