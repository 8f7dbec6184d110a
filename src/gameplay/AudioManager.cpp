#include "gameplay/AudioManager.h"

void AudioManager::Play(AUDIO_NAME) {}
void AudioManager::PlayCountDown(AUDIO_NAME) {}
