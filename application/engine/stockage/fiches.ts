// Module records: save, delete, list and read, each write with its Tombstones and journal line.
import { estTableModule } from '../definitions/modules';
import type { Fiche, ValeursFiche } from '../definitions/types';
import { nombreOuZero } from '../champs/nombres';
import type { BaseKorvex } from './base';
import { uuidV4 } from './uuid';
import { ajouterJournal } from './journal';
import { ecrireTombstones, fusionListesTombstones, lireTombstones, oublierTombstone } from './tombstones';

function tableModule(base: BaseKorvex, table: string) {
  if (!estTableModule(table)) throw new Error(`Table inconnue : ${table}`);
  return base.table<Fiche, string>(table);
}

function texteOuNouveau(valeur: unknown): string {
  const texte = valeur === undefined || valeur === null ? '' : String(valeur);
  return texte !== '' ? texte : uuidV4();
}

/** Stored as a boolean: a text "true" (from a file) would otherwise escape "Effacer les exemples". */
function enBooleen(valeur: unknown): boolean {
  return valeur === true || valeur === 'true';
}

/**
 * Creates or updates one record. Saving again with the same `op_uuid` returns the stored record
 * and writes nothing, so an operation that arrives twice is harmless. Training saves add no
 * journal line and leave Tombstones alone.
 */
export async function enregistrerFiche(
  base: BaseKorvex,
  table: string,
  valeurs: ValeursFiche,
  utilisateur: string,
  formation = false,
): Promise<Fiche> {
  const fiches = tableModule(base, table);
  return base.transaction('rw', [fiches, base.journal, base.meta], async () => {
    const maintenant = new Date().toISOString();
    const id = texteOuNouveau(valeurs.id);
    const operation = texteOuNouveau(valeurs.op_uuid);
    const stockee = await fiches.get(id);
    if (stockee && stockee.op_uuid === operation) return stockee;
    const fiche: Fiche = {
      ...stockee,
      ...valeurs,
      id,
      op_uuid: operation,
      version_enregistrement: (stockee ? nombreOuZero(stockee.version_enregistrement) : 0) + 1,
      cree_le: stockee?.cree_le ?? maintenant,
      modifie_le: maintenant,
      est_exemple: enBooleen(valeurs.est_exemple ?? stockee?.est_exemple),
      est_formation: formation,
    };
    await fiches.put(fiche);
    if (!formation) {
      await oublierTombstone(base, table, id);
      await ajouterJournal(
        base,
        utilisateur,
        stockee ? 'MODIFICATION' : 'CREATION',
        `${table}:${id}`,
        `version=${fiche.version_enregistrement}`,
      );
    }
    return fiche;
  });
}

/** Deletes records of one table and remembers each deletion; returns the number of ids given. */
export async function supprimerFiches(
  base: BaseKorvex,
  table: string,
  ids: readonly string[],
  utilisateur: string,
): Promise<number> {
  if (ids.length === 0) return 0;
  const fiches = tableModule(base, table);
  return base.transaction('rw', [fiches, base.journal, base.meta], async () => {
    const maintenant = new Date().toISOString();
    await fiches.bulkDelete([...ids]);
    const nouvelles = ids.map((id) => ({ table, id, deleted_at: maintenant, deleted_by: utilisateur }));
    await ecrireTombstones(base, fusionListesTombstones(await lireTombstones(base), nouvelles));
    await ajouterJournal(base, utilisateur, 'SUPPRESSION_GROUPEE', table, `nb=${ids.length}`);
    return ids.length;
  });
}

/** All records of a module table; callers filter and sort. */
export async function listerFiches(base: BaseKorvex, table: string): Promise<Fiche[]> {
  return tableModule(base, table).toArray();
}

export async function lireFiche(base: BaseKorvex, table: string, id: string): Promise<Fiche | undefined> {
  return tableModule(base, table).get(id);
}
