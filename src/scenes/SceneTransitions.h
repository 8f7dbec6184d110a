#pragma once
// Sets up the run-long scene-change managers in the boot scene: the scene loader and the
// transition manager with its full-screen fade cover, the two fades and the theme pictures. The
// object survives every scene change; its cover is drawn after each scene's own UI, so it hides
// everything while a scene is swapped.
class Scene;
class SceneTransititonManager;

namespace SceneTransitions {

constexpr float FADE_SECONDS = 0.3f;

// Call from the boot scene's builder. Returns the manager (already holding the theme pictures).
SceneTransititonManager* Install(Scene& scene);

}  // namespace SceneTransitions
