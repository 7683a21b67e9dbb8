#pragma once
// The item step is over and the start logo begins.
class OnReadyGoOverEventArgs {};
