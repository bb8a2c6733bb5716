#pragma once
// A horizontal slider: a value kept within [minValue, maxValue]. Every change
// of the value notifies the listeners: a drag by the player, a value set by
// code, and a clamp caused by changing the range. Setting the value it
// already has notifies nobody.
#include "engine/ui/Selectable.h"

#include <functional>
#include <vector>

namespace engine {

class Slider : public Selectable {
public:
  using Listener = std::function<void(float)>;

  float minValue() const { return m_min; }
  float maxValue() const { return m_max; }
  float value() const { return m_value; }
  /// Sets the lower end; a value below it is moved up to it (and notified).
  /// A maximum below the new minimum is raised to it.
  void setMinValue(float v);
  /// Sets the upper end; a value above it is moved down to it (and notified).
  /// A minimum above the new maximum is lowered to it.
  void setMaxValue(float v);
  /// Sets the value, clamped into the range; listeners hear of a change. NaN is ignored.
  void setValue(float v);
  /// Sets the value without telling the listeners (restoring a saved state).
  void setValueWithoutNotify(float v);
  /// The value's place in the range, 0..1 (0 when the range is empty).
  float normalizedValue() const;

  /// Adds a value-change listener; it gets the new value.
  void addListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
  void removeAllListeners() { m_listeners.clear(); }

  /// Round values to whole numbers.
  bool wholeNumbers = false;

  /// Optional parts that show the value: the fill is stretched from the left
  /// edge to the value, the handle's anchors sit at the value.
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  /// Puts the fill and handle where the value is (done on every change).
  void refreshVisuals();

  void pointerDown(glm::vec2 canvasPoint) override;
  void pointerDrag(glm::vec2 canvasPoint) override;

private:
  void apply(float v, bool notify);
  void dragTo(glm::vec2 canvasPoint);

  float m_min = 0.0f;
  float m_max = 1.0f;
  float m_value = 0.0f;
  std::vector<Listener> m_listeners;
};

} // namespace engine
