#pragma once
// "GameScene": the board of 30 bubbles on the equipped toy, the camera and backdrop, the game
// controller with its mode rules and level catalogue, the timer, the sound cues and the in-game
// display with its end panel and back control.
#include <string>

class World;
class Scene;
class GameObject;
class GridManager;

namespace GameScene {

constexpr int kBubbleCount = 30;
constexpr float kCameraSize = 9.6f;  // half the view height in world units
constexpr float kCameraY = 1.8f;     // the board sits a little low, under the score panel

// Registers the builder under "GameScene".
void Register(World& world);
// Builds the scene's objects into `scene`.
void Build(Scene& scene);

// The cue player of the game's sounds; without `waitForCues` it takes the synthesised cues when it
// first plays one rather than now.
void BuildAudio(Scene& scene, bool waitForCues = true);
// The board with every model and its bubbles, without a timer: the home screen's toy.
GridManager* BuildToyBoard(Scene& scene);

// A designer data file: the install-data folder when it holds it, else the source assets.
std::string AssetPath(const std::string& relative);

}  // namespace GameScene
