// The records the reports read: the local store on the principal device, the sharing
// snapshot's tables on a secondary one. Training records are left to the engine, which drops them.
import { trouverModuleParId } from '../engine/definitions/modules';
import type { ValeursFiche } from '../engine/definitions/types';
import { obtenirBase } from '../engine/stockage';
import { echec, succes, type Resultat } from '../resultat';
import { RAPPORTS } from './definitions';
import { lireTablesMemorisees } from './memoire-tables';
import { MESSAGES_RAPPORTS as M } from './messages';
import type { DefinitionRapport } from './types';

export type Tables = Readonly<Record<string, readonly ValeursFiche[]>>;

const tableDe = (moduleId: string) => trouverModuleParId(moduleId)?.table ?? [];

/** The tables the reports read; the reminders' contacts are read when a reminder is asked for. */
export function tablesLues(rapports: readonly DefinitionRapport[] = RAPPORTS): string[] {
  return [...new Set(rapports.flatMap((r) => tableDe(r.module)))];
}

export function tableContacts(d: DefinitionRapport): string[] {
  return d.relance ? [tableDe(d.relance.moduleContacts)].flat() : [];
}

export async function chargerTables(
  externes: Tables | undefined,
  tables: readonly string[] = tablesLues(),
): Promise<Resultat<Tables>> {
  if (externes !== undefined) return succes(Object.fromEntries(tables.map((t) => [t, externes[t] ?? []])));
  try {
    return succes(await lireTablesMemorisees(await obtenirBase(), tables));
  } catch {
    return echec(M.lectureImpossible);
  }
}

/** The records of a report's source module. */
export function fichesDuRapport(d: DefinitionRapport, tables: Tables): readonly ValeursFiche[] {
  const table = trouverModuleParId(d.module)?.table;
  return table === undefined ? [] : (tables[table] ?? []);
}
