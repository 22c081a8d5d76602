#pragma once
// Random numbers, replaceable in tests: code that shuffles or picks at random asks
// RandomSource::Current(); tests install a seeded or scripted source to get a known sequence.
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

namespace Toolkit {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A value in [minValue, maxValue) (minValue when the range is empty).
    // ArgumentOutOfRangeException("minValue") when minValue > maxValue.
    int Next(int minValue, int maxValue);
    // A value in [0, maxValue). ArgumentOutOfRangeException("maxValue") when negative.
    int Next(int maxValue);
    // A value in [0, 1).
    double NextDouble();

    static std::shared_ptr<RandomSource> Current();
    // Null restores a source seeded from the system.
    static void Install(std::shared_ptr<RandomSource> source);

protected:
    // A uniformly distributed value in [0, 1). Must be thread-safe.
    virtual double Sample() = 0;
};

// A Mersenne twister; the same seed gives the same sequence.
class SeededRandomSource : public RandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed) : m_engine(seed) {}

protected:
    double Sample() override;

private:
    std::mutex m_mutex;
    std::mt19937 m_engine;
};

// Returns the given samples in turn (each in [0, 1)), then starts over.
class ScriptedRandomSource : public RandomSource {
public:
    explicit ScriptedRandomSource(std::vector<double> samples) : m_samples(std::move(samples)) {}

protected:
    double Sample() override;

private:
    std::mutex m_mutex;
    std::vector<double> m_samples;
    std::size_t m_next = 0;
};

}  // namespace Toolkit
