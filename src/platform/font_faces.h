#pragma once

// Maps the face names the editor's windows are designed with to the closest installed faces.
namespace font_faces {

void install();

}  // namespace font_faces
