// The record engine's public API: definitions, field rules, the store, the displayed list, the form grid.
export * from './definitions';
export * from './champs';
export * from './stockage';
export * from './liste';
export * from './mise-en-page';
