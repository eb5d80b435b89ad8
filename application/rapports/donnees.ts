// The records the reports read: the local store on the principal device, the sharing
// snapshot's tables on a secondary one. Training records are left to the engine, which drops them.
import { trouverModuleParId } from '../engine/definitions/modules';
import type { ValeursFiche } from '../engine/definitions/types';
import { listerFiches, obtenirBase } from '../engine/stockage';
import { echec, succes, type Resultat } from '../resultat';
import { RAPPORTS } from './definitions';
import { MESSAGES_RAPPORTS as M } from './messages';
import type { DefinitionRapport } from './types';

export type Tables = Readonly<Record<string, readonly ValeursFiche[]>>;

/** The tables the reports (and their reminders' contacts) read. */
export function tablesLues(rapports: readonly DefinitionRapport[] = RAPPORTS): string[] {
  const modules = rapports.flatMap((r) => (r.relance ? [r.module, r.relance.moduleContacts] : [r.module]));
  return [...new Set(modules.flatMap((id) => trouverModuleParId(id)?.table ?? []))];
}

export async function chargerTables(
  externes: Tables | undefined,
  tables: readonly string[] = tablesLues(),
): Promise<Resultat<Tables>> {
  if (externes !== undefined) return succes(Object.fromEntries(tables.map((t) => [t, externes[t] ?? []])));
  try {
    const base = await obtenirBase();
    const lues = await Promise.all(tables.map((t) => listerFiches(base, t)));
    return succes(Object.fromEntries(tables.map((t, i) => [t, lues[i]])));
  } catch {
    return echec(M.lectureImpossible);
  }
}

/** The records of a report's source module. */
export function fichesDuRapport(d: DefinitionRapport, tables: Tables): readonly ValeursFiche[] {
  const table = trouverModuleParId(d.module)?.table;
  return table === undefined ? [] : (tables[table] ?? []);
}
