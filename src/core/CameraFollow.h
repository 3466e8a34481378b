#pragma once

// Switches the main camera's following of the hero figure on or off (nothing without a main camera).
void SetCameraFollow(bool on);
