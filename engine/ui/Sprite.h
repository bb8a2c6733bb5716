#pragma once
// The picture an Image shows: one of our procedural icons, by name, or a
// picture held in memory (a downloaded poster, as an engine::Texture). A
// Sprite is a small value; copies compare equal, so a test can ask which
// picture an image shows.
//
// Icon names (drawn by us, crisp at any size):
//   "star"             a filled star;  "star_lost" a hollow (lost) star
//   "stars0".."stars3" a row of three stars, that many filled
//   "lock"             a padlock
//   "switch_on", "switch_off"            on/off switches with ON / OFF
//   "scheme_arrows", "scheme_tilt", "scheme_wheel"   control-scheme buttons;
//       add "_selected" for the highlighted (chosen) form
//   "arrow_left", "arrow_right", "arrow_up", "arrow_down"
//   "pedal_gas", "pedal_brake"
//   "gear_switch"      the drive/reverse switch (D / R); "gear_d", "gear_r" one side lit
//   "camera"           camera-view button
//   "music_on", "music_off", "sound_on", "sound_off"
//   "play", "pause", "restart", "home", "next", "levels", "close", "settings"
//   "panel"            rounded panel background with a soft shadow
//   "button"           rounded button face
//   "white"            plain filled rectangle (tinted by the image colour)
//   "circle"           a filled disc;  "car" a small car seen from the side
//   "steering_wheel"   the on-screen steering wheel
// Driving (DrivingIcons.h):
//   "view_chase", "view_rear", "view_side", "view_top", "view_incar"   camera views,
//       dark pictograms for a tinted button face (car from above, camera mark)
//   "rewind", "crash", "turn_around", "parking", "controls", "more_games",
//   "submodes", "show_me", "rate"   round badges (crash: a red burst; parking: a P sign)
//   "stopwatch", "flag", "trophy"   small signs for time, target and best (the stopwatch
//       is white, to be tinted)
//   "gear_knob"        the drive/reverse lever's knob, notch on the left
// Driving aids (AidIcons.h):
//   "sensors_FR"       the parking sensors' car and arcs, F and R the front and rear bands 0..4
#include <memory>
#include <string>

namespace engine {

class Texture;

class Sprite {
public:
  /// No picture: an image with it draws its plain colour.
  Sprite() = default;
  /// One of the procedural icons, by name (see the list above).
  static Sprite icon(std::string name);
  /// A picture in memory; a null texture gives the empty sprite.
  static Sprite fromTexture(std::shared_ptr<Texture> texture);

  /// True when there is neither an icon nor a picture.
  bool empty() const { return m_icon.empty() && !m_texture; }
  bool isIcon() const { return !m_icon.empty(); }
  /// The icon name, or "" for pictures and the empty sprite.
  const std::string& iconName() const { return m_icon; }
  /// The picture, or null for icons and the empty sprite.
  const std::shared_ptr<Texture>& texture() const { return m_texture; }
  /// The picture's width / height; 1 for icons and the empty sprite.
  float aspect() const;

  /// Same icon name, or the very same picture.
  bool operator==(const Sprite& other) const { return m_icon == other.m_icon && m_texture == other.m_texture; }

private:
  std::string m_icon;
  std::shared_ptr<Texture> m_texture;
};

} // namespace engine
