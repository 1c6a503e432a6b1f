#pragma once

// The names the engine calls on a script component by name: its life-cycle and update messages,
// the component messages a script receives, and the mouse, animator-state and application events.
// A script class that defines one of these members is called through it whether or not its
// declaration lists it (ClassBuilder declares the undeclared ones when the image is finished).
#define VAXO_SCRIPT_MESSAGE_NAMES(X) \
    X(Awake) X(Start) X(Main) X(Update) X(LateUpdate) X(FixedUpdate) X(OnEnable) X(OnDisable) X(OnDestroy) X(OnValidate) \
    X(OnGUI) X(OnRenderObject) X(OnRenderImage) X(OnDrawGizmos) X(OnAudioFilterRead) X(OnDidApplyAnimationProperties) \
    X(OnSerializeNetworkView) X(OnNetworkInstantiate) \
    X(OnTriggerEnter) X(OnTriggerExit) X(OnTriggerStay) X(OnCollisionEnter) X(OnCollisionExit) X(OnCollisionStay) \
    X(OnTriggerEnter2D) X(OnTriggerExit2D) X(OnTriggerStay2D) X(OnCollisionEnter2D) X(OnCollisionExit2D) X(OnCollisionStay2D) \
    X(OnJointBreak) X(OnJointBreak2D) X(OnControllerColliderHit) X(OnParticleCollision) X(OnParticleTrigger) \
    X(OnBeforeTransformParentChanged) X(OnTransformParentChanged) X(OnTransformChildrenChanged) \
    X(OnBecameVisible) X(OnBecameInvisible) X(OnWillRenderObject) X(OnPreCull) X(OnPreRender) X(OnPostRender) \
    X(OnAnimatorMove) X(OnAnimatorIK) X(OnStateEnter) X(OnStateUpdate) X(OnStateExit) X(OnStateMove) X(OnStateIK) \
    X(OnStateMachineEnter) X(OnStateMachineExit) \
    X(OnMouseEnter) X(OnMouseOver) X(OnMouseExit) X(OnMouseDown) X(OnMouseUp) X(OnMouseUpAsButton) X(OnMouseDrag) \
    X(OnServerInitialized) X(OnPlayerConnected) X(OnConnectedToServer) X(OnPlayerDisconnected) X(OnDisconnectedFromServer) \
    X(OnFailedToConnect) X(OnFailedToConnectToMasterServer) X(OnDisconnectedFromMasterServer) X(OnMasterServerEvent) \
    X(OnLevelWasLoaded) X(OnApplicationPause) X(OnApplicationFocus) X(OnApplicationQuit) \
    X(OnRectTransformDimensionsChange) X(OnRectTransformRemoved) X(OnCanvasGroupChanged) X(OnCanvasHierarchyChanged) \
    X(OnTerrainChanged) X(OnMovieEvent)
