// Module records: save, delete, list and read, each write with its Tombstones and journal line.
import { estTableModule } from '../definitions/modules';
import type { Fiche, ValeursFiche } from '../definitions/types';
import { versionSuivante } from '../../mutation';
import { nombreOuZero } from '../champs/nombres';
import type { BaseKorvex } from './base';
import { uuidV4 } from './uuid';
import { ajouterJournal, ajouterLignesJournal, type EntreeJournal } from './journal';
import { ecrireTombstones, fusionListesTombstones, lireTombstones, oublierTombstones } from './tombstones';
import { annoncerChangements, annoncerConflit, type ConflitVersion, type Provenance } from './changements';

function tableModule(base: BaseKorvex, table: string) {
  if (!estTableModule(table)) throw new Error(`Table inconnue : ${table}`);
  return base.table<Fiche, string>(table);
}

/** The id or operation the caller gave, as text; nothing when none was given. */
function texteDonne(valeur: unknown): string | undefined {
  const texte = valeur === undefined || valeur === null ? '' : String(valeur);
  return texte !== '' ? texte : undefined;
}

/** Stored as a boolean: a text "true" (from a file) would otherwise escape "Effacer les exemples". */
function enBooleen(valeur: unknown): boolean {
  return valeur === true || valeur === 'true';
}

/** The record a save writes over what is stored (none for a new record). */
function ficheEnregistree(
  stockee: Fiche | undefined,
  valeurs: ValeursFiche,
  id: string,
  operation: string,
  maintenant: string,
  formation: boolean,
): Fiche {
  return {
    ...stockee,
    ...valeurs,
    id,
    op_uuid: operation,
    version_enregistrement: versionSuivante(stockee ? nombreOuZero(stockee.version_enregistrement) : undefined),
    cree_le: stockee?.cree_le ?? maintenant,
    modifie_le: maintenant,
    est_exemple: enBooleen(valeurs.est_exemple ?? stockee?.est_exemple),
    est_formation: formation,
  };
}

/**
 * Creates or updates records of one table in a single transaction, in the order given: each
 * record as `enregistrerFiche` would write it (a repeated `op_uuid` writes nothing), their
 * Tombstones forgotten, their journal lines chained in the same order. All or nothing: when one
 * record cannot be written the transaction fails and nothing is kept.
 */
export async function enregistrerFiches(
  base: BaseKorvex,
  table: string,
  liste: readonly ValeursFiche[],
  utilisateur: string,
  formation = false,
): Promise<Fiche[]> {
  const fiches = tableModule(base, table);
  return base.transaction('rw', [fiches, base.journal, base.meta], async () => {
    const maintenant = new Date().toISOString();
    const cles = liste.map((valeurs) => {
      const donne = texteDonne(valeurs.id);
      return { id: donne ?? uuidV4(), donne, operation: texteDonne(valeurs.op_uuid) ?? uuidV4() };
    });
    // Only an id the caller gave can name a stored record; a new UUID names none, so an import
    // of new records reads nothing before writing.
    const ids = [...new Set(cles.filter((c) => c.donne !== undefined).map((c) => c.id))];
    const courantes = new Map<string, Fiche>();
    (await fiches.bulkGet(ids)).forEach((f, i) => f && courantes.set(ids[i], f));
    const ecrites = new Map<string, Fiche>();
    const lignes: EntreeJournal[] = [];
    const resultat = liste.map((valeurs, i) => {
      const { id, operation } = cles[i];
      const stockee = courantes.get(id);
      if (stockee && stockee.op_uuid === operation) return stockee;
      const fiche = ficheEnregistree(stockee, valeurs, id, operation, maintenant, formation);
      courantes.set(id, fiche);
      ecrites.set(id, fiche);
      lignes.push({
        action: stockee ? 'MODIFICATION' : 'CREATION',
        cible: `${table}:${id}`,
        details: `version=${fiche.version_enregistrement}`,
      });
      return fiche;
    });
    if (ecrites.size === 0) return resultat;
    await fiches.bulkPut([...ecrites.values()]);
    if (!formation) {
      await oublierTombstones(base, table, new Set(ecrites.keys()));
      await ajouterLignesJournal(base, utilisateur, lignes);
    }
    return resultat;
  });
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
  const [fiche] = await enregistrerFiches(base, table, [valeurs], utilisateur, formation);
  return fiche;
}

/** The version a stored record is at; one that carries none counts as 1, as the sharing server counts it. */
export function versionTenue(fiche: Fiche | undefined): number | undefined {
  if (fiche === undefined) return undefined;
  const v = fiche.version_enregistrement;
  return typeof v === 'number' && Number.isFinite(v) && v > 0 ? v : 1;
}

/**
 * The one rule of a write made over a version: it goes only over that same version, and a
 * write of a new record (no version) only where none is stored. Anything else would overwrite a
 * change its author never saw.
 */
export function surMemeVersion(stockee: Fiche | undefined, versionBase: number | undefined): boolean {
  return versionTenue(stockee) === versionBase;
}

export interface OptionsEcritureVersion {
  readonly formation?: boolean;
  /** The change comes from another device: the values are its version, the stored record ours. */
  readonly provenance?: Provenance;
}

/**
 * Saves one record as `enregistrerFiche` does, but only over the version `versionBase` (none for
 * a new record). Otherwise nothing is written, the conflict is announced to the pending
 * conflicts and null comes back. An operation already applied returns the stored record.
 */
export async function enregistrerFicheSurVersion(
  base: BaseKorvex,
  table: string,
  valeurs: ValeursFiche,
  utilisateur: string,
  versionBase: number | undefined,
  options: OptionsEcritureVersion = {},
): Promise<Fiche | null> {
  const fiches = tableModule(base, table);
  const id = texteDonne(valeurs.id);
  const { provenance } = options;
  const issue = await base.transaction('rw', [fiches, base.journal, base.meta], async () => {
    const stockee = id === undefined ? undefined : await fiches.get(id);
    if (stockee && stockee.op_uuid === texteDonne(valeurs.op_uuid)) return { fiche: stockee, nouvelle: false };
    if (!surMemeVersion(stockee, versionBase)) return { fiche: null, tenue: stockee ?? null };
    return { fiche: await enregistrerFiche(base, table, valeurs, utilisateur, options.formation), nouvelle: true };
  });
  if (issue.fiche !== null) {
    if (provenance && issue.nouvelle)
      annoncerChangements([{ table, id: issue.fiche.id, supprimee: false, provenance }]);
    return issue.fiche;
  }
  // Another device's record comes as its server stored it; an edit of this device is shown at
  // the version it began from.
  const proposee = (provenance ? { ...valeurs, id } : { ...valeurs, id, version_enregistrement: versionBase }) as Fiche;
  const conflit: ConflitVersion = provenance
    ? { table, id: proposee.id, local: issue.tenue, distant: proposee, provenance }
    : { table, id: proposee.id, local: proposee, distant: issue.tenue };
  annoncerConflit(conflit);
  return null;
}

/**
 * Deletes one record made over the version `versionBase` by another device. A record changed
 * here since is kept and the conflict announced (false comes back); one already gone is only
 * remembered as deleted.
 */
export async function supprimerFicheSurVersion(
  base: BaseKorvex,
  table: string,
  id: string,
  utilisateur: string,
  versionBase: number | undefined,
  provenance: Provenance,
): Promise<boolean> {
  const fiches = tableModule(base, table);
  const tenue = await base.transaction('rw', [fiches, base.journal, base.meta], async () => {
    const stockee = await fiches.get(id);
    if (stockee !== undefined && !surMemeVersion(stockee, versionBase)) return stockee;
    await supprimerFiches(base, table, [id], utilisateur);
    return null;
  });
  if (tenue !== null) {
    annoncerConflit({ table, id, local: tenue, distant: null, provenance });
    return false;
  }
  annoncerChangements([{ table, id, supprimee: true, provenance }]);
  return true;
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
