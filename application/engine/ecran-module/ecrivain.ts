// The one writer that the form, quick-create and deletion use, chosen once per screen:
// the local store on the principal device (and in training mode anywhere), Mutations sent
// to the principal device from a secondary one.
import { instantIso } from '../champs/dates';
import type { Fiche, ValeursFiche } from '../definitions/types';
import { enregistrerFiche, obtenirBase, supprimerFiches } from '../stockage';
import { uuidV4 } from '../stockage/uuid';

/** A Mutation as the module screen prepares it; the sharing layer adds what it needs. */
export type MutationModule =
  | { type: 'upsert'; table: string; record: Fiche; base_version?: number }
  | { type: 'delete'; table: string; id: string };

/** What the sharing layer answers for one Mutation. */
export interface ReponseMutation {
  ok: boolean;
  horsLigne?: boolean;
  conflit?: boolean;
  record?: Fiche;
  message?: string;
}

/** Sends one Mutation to the principal device (given by the shell on a secondary device). */
export type EnvoyeurMutation = (mutation: MutationModule) => Promise<ReponseMutation>;

export interface IssueEcriture {
  ok: boolean;
  /** The record as saved (successful saves only). */
  fiche?: Fiche;
  /** The answer's own message, or the outcome's; absent for an ordinary local success. */
  message?: string;
  conflit?: boolean;
}

export interface Ecrivain {
  /** Saves values into a table; `baseVersion` is the version the edit started from (none for a new record). */
  enregistrer(table: string, valeurs: ValeursFiche, baseVersion?: number): Promise<IssueEcriture>;
  /** Deletes records of a table. */
  supprimer(table: string, ids: readonly string[]): Promise<IssueEcriture>;
}

export const MESSAGES_ECRIVAIN_DISTANT = {
  conflit: 'Conflit détecté : choisissez la version dans la fenêtre de résolution.',
  horsLigne: 'Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.',
  refus: "Enregistrement refusé par l'appareil maître.",
  refusSuppression: "Suppression refusée par l'appareil maître.",
} as const;

/** Local store writes: they succeed or throw, and the error reaches the caller. */
export function ecrivainLocal(utilisateur: string, formation: boolean): Ecrivain {
  return {
    async enregistrer(table, valeurs) {
      const fiche = await enregistrerFiche(await obtenirBase(), table, valeurs, utilisateur, formation);
      return { ok: true, fiche };
    },
    async supprimer(table, ids) {
      await supprimerFiches(await obtenirBase(), table, [...ids], utilisateur);
      return { ok: true };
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
    version_enregistrement: (baseVersion ?? 0) + 1,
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
      const mutation: MutationModule = { type: 'upsert', table, record };
      if (baseVersion !== undefined) mutation.base_version = baseVersion;
      const reponse = await envoyer(mutation);
      if (reponse.conflit) {
        return { ok: false, conflit: true, message: reponse.message || MESSAGES_ECRIVAIN_DISTANT.conflit };
      }
      if (reponse.horsLigne) {
        return {
          ok: true,
          fiche: reponse.record ?? record,
          message: reponse.message || MESSAGES_ECRIVAIN_DISTANT.horsLigne,
        };
      }
      if (reponse.ok) return { ok: true, fiche: reponse.record ?? record, message: reponse.message || undefined };
      return { ok: false, message: reponse.message || MESSAGES_ECRIVAIN_DISTANT.refus };
    },
    async supprimer(table, ids) {
      for (const id of ids) {
        const reponse = await envoyer({ type: 'delete', table, id });
        if (!reponse.ok && !reponse.horsLigne) {
          return { ok: false, message: reponse.message || MESSAGES_ECRIVAIN_DISTANT.refusSuppression };
        }
      }
      return { ok: true };
    },
  };
}
