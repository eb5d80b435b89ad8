// The module list: fixed order, used everywhere (tables, examples, menus, dashboard, help).
import { MODULE1 } from './module1';
import { MODULE2 } from './module2';
import { MODULE3 } from './module3';
import { MODULE4 } from './module4';
import { MODULE5 } from './module5';
import type { FieldDefinition, ModuleDefinition, TypeChamp } from './types';

export const MODULES: readonly ModuleDefinition[] = [MODULE1, MODULE2, MODULE3, MODULE4, MODULE5];

export function trouverModuleParId(id: string): ModuleDefinition | undefined {
  return MODULES.find((m) => m.id === id);
}

/** Callers ignore an unknown table. */
export function trouverModuleParTable(table: string): ModuleDefinition | undefined {
  return MODULES.find((m) => m.table === table);
}

export const TABLES_MODULES: readonly string[] = MODULES.map((m) => m.table);

export function estTableModule(table: string): boolean {
  return TABLES_MODULES.includes(table);
}

/** A field without a type behaves as "texte" everywhere. */
export function typeChamp(champ: FieldDefinition): TypeChamp {
  return champ.type ?? 'texte';
}

/** The name shown in menus, the bottom bar and phone layouts. */
export function nomCourtModule(module: ModuleDefinition): string {
  return module.nomCourt ?? module.nom;
}

/** The status field: the first field of type "statut". */
export function champStatut(module: ModuleDefinition): FieldDefinition | undefined {
  return module.champs.find((c) => c.type === 'statut');
}

export function trouverChamp(module: ModuleDefinition, cle: string): FieldDefinition | undefined {
  return module.champs.find((c) => c.cle === cle);
}
