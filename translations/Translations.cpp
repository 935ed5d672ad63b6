// The translations are resources of this library; nothing else lives here.
