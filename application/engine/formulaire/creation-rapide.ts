// Quick-create: a small record of another module made from a reference field, then chosen
// in that field.
import { validerCreationRapide } from '../champs/validation';
import { avecChampsCalcules, libelleFiche, valeursParDefaut } from '../champs/valeurs';
import { typeChamp } from '../definitions';
import type { FieldDefinition, ModuleDefinition } from '../definitions/types';
import type { Ecrivain } from '../ecran-module/ecrivain';

export const MESSAGES_CREATION_RAPIDE = {
  roleRefuse: 'Rôle Lecteur : création refusée.',
  refusee: 'Création rapide refusée.',
} as const;

export interface EtatCreationRapide {
  /** The field of the form that receives the new record's label. */
  cleChamp: string;
  cible: ModuleDefinition;
  valeurs: Record<string, unknown>;
  erreur: string;
}

/** The fields offered: the first six of the target module that are neither computed nor text areas. */
export function champsCreationRapide(cible: ModuleDefinition): FieldDefinition[] {
  return cible.champs.filter((c) => typeChamp(c) !== 'calcule' && typeChamp(c) !== 'textarea').slice(0, 6);
}

export function ouvrirCreationRapide(cible: ModuleDefinition, cleChamp: string): EtatCreationRapide {
  return { cleChamp, cible, valeurs: valeursParDefaut(cible), erreur: '' };
}

export type IssueCreationRapide = { ok: true; libelle: string; message: string } | { ok: false; erreur: string };

export async function creerRapidement(
  etat: EtatCreationRapide,
  peutEcrire: boolean,
  ecrivain: Ecrivain,
): Promise<IssueCreationRapide> {
  if (!peutEcrire) return { ok: false, erreur: MESSAGES_CREATION_RAPIDE.roleRefuse };
  const erreur = validerCreationRapide(champsCreationRapide(etat.cible), etat.valeurs);
  if (erreur) return { ok: false, erreur };
  const valeurs = { ...avecChampsCalcules(etat.cible, etat.valeurs), est_exemple: false };
  const reponse = await ecrivain.enregistrer(etat.cible.table, valeurs);
  if (!reponse.ok) return { ok: false, erreur: reponse.message || MESSAGES_CREATION_RAPIDE.refusee };
  const libelle = libelleFiche(reponse.fiche ?? valeurs);
  return {
    ok: true,
    libelle,
    message: reponse.message || `${etat.cible.objetCentral} « ${libelle} » créé et sélectionné.`,
  };
}
