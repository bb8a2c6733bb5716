#pragma once
// The cars parked round the car park: four models (saloon, hatchback, estate,
// delivery van) in ten paints. Each is one vertex-coloured mesh, wheels and
// all, under one material shared by every parked car, so however many a
// course parks they merge into one static batch.
namespace engine {
class GameObject;
}

namespace world {

/// Turns `car` (already placed, standing on the floor) into a parked car of model 0..3 and paint
/// 0..9 (out of range: 0): its look, drawn as static scenery, and one box collider round the body.
void buildParkedCar(engine::GameObject& car, int model, int paint);

/// Height of a parked car model's collider (m).
float parkedCarHeight(int model);

} // namespace world
