// The one writer that the form, quick-create and deletion use, chosen once per screen:
// the local store on the principal device (and in training mode anywhere), Mutations sent
// to the principal device from a secondary one.
import { versionSuivante, type EnvoyeurMutation, type Mutation } from '../../mutation';
import { echec, succes, texteErreur, type Resultat } from '../../resultat';
import { instantIso } from '../champs/dates';
import type { Fiche, ValeursFiche } from '../definitions/types';
import {
  enregistrerFiche,
  enregistrerFicheSurVersion,
  enregistrerFiches,
  obtenirBase,
  supprimerFiches,
} from '../stockage';
import { uuidV4 } from '../stockage/uuid';
import { MESSAGES_ECRIVAIN_DISTANT, MESSAGES_ECRIVAIN_LOCAL, MESSAGES_STOCKAGE } from '../messages';

/** Why a write did not go through, when the screen acts on it. */
export type CauseEchec = 'conflit' | 'stockage';

/** A write's outcome; a failure may say its cause. */
export type IssueEcriture<T = Fiche> = Resultat<T> & { readonly cause?: CauseEchec };

/**
 * A deletion's outcome: the ids deleted on success. A refusal met halfway still names the ids
 * that went before it (`supprimes`), so the screen can tell both.
 */
export type IssueSuppression = IssueEcriture<readonly string[]> & { readonly supprimes?: readonly string[] };

export interface Ecrivain {
  /** Saves values into a table; `baseVersion` is the version the edit started from (none for a new record). */
  enregistrer(table: string, valeurs: ValeursFiche, baseVersion?: number): Promise<IssueEcriture>;
  /**
   * Saves new records in bulk (an import), one outcome per record in the order given. A writer
   * without it is called record by record.
   */
  enregistrerLot?(table: string, liste: readonly ValeursFiche[]): Promise<IssueEcriture[]>;
  /** Deletes records of a table. */
  supprimer(table: string, ids: readonly string[]): Promise<IssueSuppression>;
}

/** Local store writes: a store failure comes back as a failure of cause "stockage". */
export function ecrivainLocal(utilisateur: string, formation: boolean): Ecrivain {
  async function enregistrer(table: string, valeurs: ValeursFiche, baseVersion?: number): Promise<IssueEcriture> {
    try {
      const base = await obtenirBase();
      if (baseVersion === undefined)
        return succes(await enregistrerFiche(base, table, valeurs, utilisateur, formation));
      // An edit goes only over the version it began from: a phone's change met meanwhile becomes
      // a conflict to decide, never a silent overwrite.
      const fiche = await enregistrerFicheSurVersion(base, table, valeurs, utilisateur, baseVersion, { formation });
      if (fiche === null) return { ...echec(MESSAGES_ECRIVAIN_LOCAL.conflit), cause: 'conflit' };
      return succes(fiche);
    } catch (erreur) {
      console.error(erreur);
      return { ...echec(MESSAGES_STOCKAGE.enregistrementImpossible(texteErreur(erreur))), cause: 'stockage' };
    }
  }
  return {
    enregistrer,
    async enregistrerLot(table, liste) {
      try {
        const fiches = await enregistrerFiches(await obtenirBase(), table, liste, utilisateur, formation);
        return fiches.map((f) => succes(f));
      } catch {
        // One bad record fails the whole transaction: the records are saved one by one instead,
        // so the good ones are kept and only the bad one reports its failure.
        const issues: IssueEcriture[] = [];
        for (const valeurs of liste) issues.push(await enregistrer(table, valeurs));
        return issues;
      }
    },
    async supprimer(table, ids) {
      try {
        await supprimerFiches(await obtenirBase(), table, [...ids], utilisateur);
        return succes([...ids]);
      } catch (erreur) {
        console.error(erreur);
        // The store deletes in one transaction: nothing went.
        return {
          ...echec(MESSAGES_STOCKAGE.suppressionImpossible(texteErreur(erreur))),
          cause: 'stockage',
          supprimes: [],
        };
      }
    },
  };
}

function texteNonVide(valeur: unknown): string | null {
  return typeof valeur === 'string' && valeur !== '' ? valeur : null;
}

/** The record sent for a save from a secondary device: metadata completed here. */
export function completerFicheDistante(
  valeurs: ValeursFiche,
  baseVersion: number | undefined,
  maintenant: string,
): Fiche {
  return {
    ...valeurs,
    id: texteNonVide(valeurs.id) ?? uuidV4(),
    op_uuid: texteNonVide(valeurs.op_uuid) ?? uuidV4(),
    version_enregistrement: versionSuivante(undefined, baseVersion),
    cree_le: texteNonVide(valeurs.cree_le) ?? maintenant,
    modifie_le: maintenant,
    est_exemple: valeurs.est_exemple === true,
    est_formation: false,
  };
}

export function ecrivainDistant(envoyer: EnvoyeurMutation): Ecrivain {
  return {
    async enregistrer(table, valeurs, baseVersion) {
      const record = completerFicheDistante(valeurs, baseVersion, instantIso());
      const mutation: Mutation<Fiche> = { type: 'upsert', table, record };
      if (baseVersion !== undefined) mutation.base_version = baseVersion;
      const reponse = await envoyer(mutation);
      if (!reponse.ok) {
        if (reponse.conflit)
          return { ...echec(reponse.message || MESSAGES_ECRIVAIN_DISTANT.conflit), cause: 'conflit' };
        return echec(reponse.message || MESSAGES_ECRIVAIN_DISTANT.refus);
      }
      // The principal's copy of the record sent: a record of this module, with the fields it set.
      const recue = reponse.valeur as Fiche | undefined;
      if (reponse.horsLigne) return succes(recue ?? record, reponse.message || MESSAGES_ECRIVAIN_DISTANT.horsLigne);
      return succes(recue ?? record, reponse.message || undefined);
    },
    async supprimer(table, ids) {
      const supprimes: string[] = [];
      for (const id of ids) {
        const reponse = await envoyer({ type: 'delete', table, id });
        if (!reponse.ok) {
          return { ...echec(reponse.message || MESSAGES_ECRIVAIN_DISTANT.refusSuppression), supprimes };
        }
        supprimes.push(id);
      }
      return succes(supprimes);
    },
  };
}
