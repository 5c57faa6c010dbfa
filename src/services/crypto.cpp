/*
 * Wraps libsodium's random, hash, hex and base64 functions so that they take and return strings of
 * raw bytes or text.
 */
#include "services/crypto.h"

#include "base/log.h"

#include <sodium.h>

namespace qv {
namespace {

constexpr int base64Variant = sodium_base64_VARIANT_ORIGINAL;

const unsigned char* bytesOf(std::string_view text) {
    // An empty view may hold a null pointer, so it is swapped for a valid one.
    return reinterpret_cast<const unsigned char*>(text.empty() ? "" : text.data());
}

unsigned char* bufferOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

} // namespace

std::string secureRandomBytes(size_t count) {
    // Repeated calls are fine: libsodium returns 1 when it is already initialised, and only a
    // negative result is a failure.
    if (sodium_init() < 0) fail("there is no secure source of random numbers");
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), count);
    return bytes;
}

std::string toHex(std::string_view bytes) {
    // One more for the terminating zero that libsodium writes, removed below: two bytes need 5
    // characters and give 4.
    std::string text(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytesOf(bytes), bytes.size());
    text.pop_back();
    return text;
}

std::string sha256Hex(std::string_view bytes) {
    std::string hash(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(bufferOf(hash), bytesOf(bytes), bytes.size());
    return toHex(hash);
}

std::string toBase64(std::string_view bytes) {
    // The library's length counts the terminating zero too.
    std::string text(sodium_base64_encoded_len(bytes.size(), base64Variant), '\0');
    sodium_bin2base64(text.data(), text.size(), bytesOf(bytes), bytes.size(), base64Variant);
    text.pop_back();
    return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    size_t length = 0;
    // Empty text skips the decoder and gives empty bytes, not a failure. With no end pointer
    // passed, leftover characters make the decoding fail.
    if (!text.empty() && sodium_base642bin(bufferOf(bytes), bytes.size(), text.data(), text.size(), " \t\r\n",
                                           &length, nullptr, base64Variant) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

} // namespace qv
