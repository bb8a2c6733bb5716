#pragma once
// A fixed ring of the most recent samples of one kind, oldest first. The
// rewind recorders append one sample a frame and drop the oldest once full:
// both are O(1) and nothing is allocated after construction.
#include <array>
#include <cstddef>

template <typename T, std::size_t Capacity> class SampleRing {
public:
  static constexpr std::size_t capacity() { return Capacity; }
  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  int count() const { return static_cast<int>(m_size); }

  /// Appends at the back; when full, the oldest sample gives way.
  void push_back(const T& value) {
    if (m_size == Capacity) pop_front();
    m_items[(m_head + m_size) % Capacity] = value;
    ++m_size;
  }
  /// Drops the oldest sample (nothing when empty).
  void pop_front() {
    if (m_size == 0) return;
    m_head = (m_head + 1) % Capacity;
    --m_size;
  }
  void clear() {
    m_head = 0;
    m_size = 0;
  }
  /// Sample i, 0 the oldest; i must be below size().
  const T& operator[](std::size_t i) const { return m_items[(m_head + i) % Capacity]; }
  T& operator[](std::size_t i) { return m_items[(m_head + i) % Capacity]; }

private:
  std::array<T, Capacity> m_items{};
  std::size_t m_head = 0;
  std::size_t m_size = 0;
};
