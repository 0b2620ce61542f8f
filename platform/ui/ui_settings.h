#pragma once
// The UI package's own settings and helpers that the game calls: its music switch, kept by the package
// per device apart from the game's stored settings (on until something switches it off), and the move of
// canvases or renderers onto a named sorting layer.

#include <string>

class GameObject;

class UiSettings {
public:
    static bool MusicOn();
    static void SetMusicOn(bool on);
    // Puts every canvas (or renderer) at and under `root`, inactive ones too, on `layerName`; returns how
    // many. An empty name is logged and changes nothing.
    static int UpdateCanvasesSortingLayer(GameObject& root, const std::string& layerName);
    static int UpdateRenderersSortingLayer(GameObject& root, const std::string& layerName);
};
