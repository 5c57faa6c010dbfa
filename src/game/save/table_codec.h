#pragma once

// Carries models to and from their generated FlatBuffers tables. flatc's own object API would drop the
// empty strings and vectors that this format writes.

#include "base/date.h"
#include "game/save/data_model.h"
#include "game/save/saved_array.h"

#include <flatbuffers/flatbuffers.h>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace qv::codec {

using Builder = flatbuffers::FlatBufferBuilder;

// Specialised for every model, with its `Table` and a tuple `slots` of Slot, and optionally `afterRead`.
template <class Model>
struct Layout;

template <class T>
concept HasLayout = requires {
    typename Layout<T>::Table;
};

// Pairs a model's member with the generated reader and writer of its field.
template <class Member, class Get, class Add>
struct Slot {
    Member member;
    Get get;
    Add add;
};

template <class Member, class Get, class Add>
constexpr Slot<Member, Get, Add> slot(Member member, Get get, Add add) {
    return {member, get, add};
}

template <class T>
concept Scalar = std::is_arithmetic_v<T>;

template <HasLayout Model>
flatbuffers::Offset<typename Layout<Model>::Table> encode(Builder& builder, const Model& model);

template <Scalar T>
T encode(Builder&, T value) {
    return value;
}

// Clamped, or one bad date in memory would make a file that never loads.
inline std::int64_t encode(Builder&, DateTime time) {
    return std::clamp<std::int64_t>(time.ticks, 0, DateTime::maxTicks);
}

inline flatbuffers::Offset<flatbuffers::String> encode(Builder& builder, const SavedText& text) {
    return text ? builder.CreateString(*text) : 0;
}

// A bare string is a run of bytes; texts are SavedText.
inline auto encode(Builder& builder, const std::string& bytes) {
    return builder.CreateVector(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

inline auto encode(Builder& builder, const std::vector<std::string>& texts) {
    return builder.CreateVectorOfStrings(texts);
}

template <Scalar T>
auto encode(Builder& builder, const std::vector<T>& values) {
    return builder.CreateVector(values);
}

template <HasLayout Model>
auto encode(Builder& builder, const std::vector<Model>& models) {
    std::vector<flatbuffers::Offset<typename Layout<Model>::Table>> tables;
    for (const Model& model : models) tables.push_back(encode(builder, model));
    return builder.CreateVector(tables);
}

template <HasLayout Model>
flatbuffers::Offset<typename Layout<Model>::Table> encode(Builder& builder, const Model& model) {
    return std::apply(
        [&](const auto&... slot) {
            // Strings, vectors and children must all be built before their table is begun.
            const std::tuple values{encode(builder, model.*slot.member)...};
            typename Layout<Model>::Table::Builder table(builder);
            std::apply([&](const auto&... value) { ((table.*slot.add)(value), ...); }, values);
            return table.Finish();
        },
        Layout<Model>::slots);
}

template <HasLayout Model>
void decode(Model& model, const typename Layout<Model>::Table* table);

template <Scalar T>
void decode(T& value, T stored) {
    value = stored;
}

inline void decode(DateTime& time, std::int64_t ticks) {
    if (!DateTime::isValidTicks(ticks)) fail("{} ticks are not a date", ticks);
    time = {ticks};
}

inline void decode(SavedText& text, const flatbuffers::String* stored) {
    text = stored ? SavedText(stored->str()) : std::nullopt;
}

inline void decode(std::string& text, const flatbuffers::String* stored) {
    text = stored->str();
}

inline void decode(std::string& bytes, const flatbuffers::Vector<std::uint8_t>* stored) {
    bytes = stored ? std::string(reinterpret_cast<const char*>(stored->Data()), stored->size()) : "";
}

template <Scalar T, Scalar Stored>
void decode(SavedArray<T>& array, const flatbuffers::Vector<Stored>* stored) {
    // Copied out, because the verifier does not check that 64-bit elements are aligned.
    std::vector<Stored> values(flatbuffers::VectorLength(stored));
    if (!values.empty()) std::memcpy(values.data(), stored->Data(), values.size() * sizeof(Stored));
    array = std::vector<T>();
    for (Stored value : values) array.push_back(static_cast<T>(flatbuffers::EndianScalar(value)));
}

template <class T, class Stored>
void decode(std::vector<T>& list, const flatbuffers::Vector<flatbuffers::Offset<Stored>>* stored) {
    list.clear();
    if (stored)
        for (const Stored* element : *stored) decode(list.emplace_back(), element);
}

template <HasLayout Model>
void decode(Model& model, const typename Layout<Model>::Table* table) {
    model = Model();
    if (!table) return;
    std::apply([&](const auto&... slot) { (decode(model.*slot.member, (table->*slot.get)()), ...); },
               Layout<Model>::slots);
    if constexpr (requires { Layout<Model>::afterRead(model, *table); })
        Layout<Model>::afterRead(model, *table);
}

} // namespace qv::codec
