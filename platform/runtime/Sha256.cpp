/*
 * Computes SHA-256 digests of byte strings and builds lower-case hex text and HMAC on top of them.
 * A Hasher collects input in a 64-byte block, folds each full block into its eight-word state, and
 * pads and serialises that state when finished. Padding goes through the same Update path as the
 * data, so a Hasher serves one message only and each digest here starts with a fresh one.
 */
#include "runtime/Sha256.h"

#include <cstring>

namespace Runtime {
namespace {

constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must stay within 1 to 31, because a shift by 32 on a 32-bit value is undefined; the callers
// use 2 to 25.
std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

class Hasher {
public:
    void Update(const std::uint8_t* data, std::size_t size) {
        // Counts padding bytes as well, which is why Finish reads mLength before it adds any.
        mLength += size;
        while (size > 0) {
            // Takes no more than the block still has room for, so input may arrive in pieces of
            // any size. Between calls mFill stays below 64.
            const std::size_t take = std::min(size, sizeof(mBlock) - mFill);
            std::memcpy(mBlock + mFill, data, take);
            mFill += take;
            data += take;
            size -= take;
            if (mFill == sizeof(mBlock)) {
                Compress();
                mFill = 0;
            }
        }
    }

    Sha256::Digest Finish() {
        // The length field covers the message alone, so it has to be captured before the padding
        // calls to Update change mLength.
        const std::uint64_t bits = mLength * 8;
        const std::uint8_t one = 0x80;
        Update(&one, 1);
        const std::uint8_t zero = 0;
        // Leaves exactly eight bytes for the length. A 3-byte message has mFill at 4 after the
        // marker and gets 52 zeros; a 60-byte one has 61, so three zeros complete that block and
        // 56 more start the next.
        while (mFill != 56)
            Update(&zero, 1);
        std::uint8_t tail[8];
        // The length is stored most significant byte first. These eight bytes fill the block, so
        // the last Compress has run before mState is read below.
        for (int i = 0; i < 8; ++i)
            tail[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
        Update(tail, 8);
        Sha256::Digest out{};
        for (int i = 0; i < 8; ++i)
            for (int b = 0; b < 4; ++b)
                out[i * 4 + b] = static_cast<std::uint8_t>(mState[i] >> (24 - 8 * b));
        return out;
    }

private:
    void Compress() {
        std::uint32_t w[64];
        // Words are assembled big-endian by shifts, so the result doesn't depend on the byte order
        // of the machine.
        for (int i = 0; i < 16; ++i)
            w[i] = (std::uint32_t(mBlock[i * 4]) << 24) | (std::uint32_t(mBlock[i * 4 + 1]) << 16) |
                   (std::uint32_t(mBlock[i * 4 + 2]) << 8) | std::uint32_t(mBlock[i * 4 + 3]);
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = mState[0], b = mState[1], c = mState[2], d = mState[3];
        std::uint32_t e = mState[4], f = mState[5], g = mState[6], h = mState[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 =
                h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
            const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            // The shift runs from h down to a so that each value is copied before it is
            // overwritten; t1 and t2 were taken from the old values beforehand.
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        // Adding to the old state, not replacing it, chains this block to those before it.
        mState[0] += a;
        mState[1] += b;
        mState[2] += c;
        mState[3] += d;
        mState[4] += e;
        mState[5] += f;
        mState[6] += g;
        mState[7] += h;
    }

    std::uint32_t mState[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                               0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::uint8_t mBlock[64] = {};
    std::size_t mFill = 0;
    std::uint64_t mLength = 0;
};

const std::uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

} // namespace

Sha256::Digest Sha256::Hash(std::string_view data) {
    Hasher h;
    h.Update(Bytes(data), data.size());
    return h.Finish();
}

std::string Sha256::ToHex(const std::uint8_t* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        // High nibble first: 0xAF becomes "af".
        out[i * 2] = kDigits[data[i] >> 4];
        out[i * 2 + 1] = kDigits[data[i] & 15];
    }
    return out;
}

std::string Sha256::HexDigest(std::string_view data) {
    const Digest d = Hash(data);
    return ToHex(d.data(), d.size());
}

std::string Sha256::HexHmac(std::string_view key, std::string_view data) {
    std::uint8_t block[64] = {};
    // A key over 64 bytes is replaced by its 32-byte digest; a key of 64 or less is used as is,
    // and the zeroed block pads it to full length.
    if (key.size() > sizeof(block)) {
        const Digest k = Hash(key);
        std::memcpy(block, k.data(), k.size());
    } else {
        std::memcpy(block, key.data(), key.size());
    }
    std::uint8_t inner[64], outer[64];
    for (int i = 0; i < 64; ++i) {
        inner[i] = block[i] ^ 0x36;
        outer[i] = block[i] ^ 0x5c;
    }
    // The inner hash covers the masked key and the data; the outer one covers the other masked key
    // and the raw 32-byte inner digest, not its hex text.
    Hasher hi;
    hi.Update(inner, sizeof(inner));
    hi.Update(Bytes(data), data.size());
    const Digest innerDigest = hi.Finish();
    Hasher ho;
    ho.Update(outer, sizeof(outer));
    ho.Update(innerDigest.data(), innerDigest.size());
    const Digest d = ho.Finish();
    return ToHex(d.data(), d.size());
}

} // namespace Runtime
