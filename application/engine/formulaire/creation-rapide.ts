// Quick-create: a small record of another module made from a reference field, then chosen
// in that field.
import { validerCreationRapide } from '../champs/validation';
import { avecChampsCalcules, libelleFiche, valeursParDefaut } from '../champs/valeurs';
import { typeChamp } from '../definitions';
import type { FieldDefinition, ModuleDefinition } from '../definitions/types';
import type { Ecrivain, IssueEcriture } from '../ecran-module/ecrivain';
import { MESSAGES_CREATION_RAPIDE } from '../messages';
import { echec, succes } from '../../resultat';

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

/**
 * The new record's label, with the sentence to show; a refusal's sentence goes under the dialog's
 * fields, a store failure (cause "stockage") also to the screen's message line.
 */
export type IssueCreationRapide = IssueEcriture<string>;

export async function creerRapidement(
  etat: EtatCreationRapide,
  peutEcrire: boolean,
  ecrivain: Ecrivain,
): Promise<IssueCreationRapide> {
  if (!peutEcrire) return echec(MESSAGES_CREATION_RAPIDE.roleRefuse);
  const erreur = validerCreationRapide(champsCreationRapide(etat.cible), etat.valeurs);
  if (erreur) return echec(erreur);
  const valeurs = { ...avecChampsCalcules(etat.cible, etat.valeurs), est_exemple: false };
  const reponse = await ecrivain.enregistrer(etat.cible.table, valeurs);
  if (!reponse.ok) return { ...echec(reponse.message || MESSAGES_CREATION_RAPIDE.refusee), cause: reponse.cause };
  const libelle = libelleFiche(reponse.valeur);
  return succes(libelle, reponse.message || MESSAGES_CREATION_RAPIDE.creee(etat.cible.objetCentral, libelle));
}
