// The width profile and weight of a field in the form grid, by the first matching rule.
import type { FieldDefinition } from '../definitions/types';

export type ProfilLargeur = 'pleine_largeur' | 'compact' | 'modere' | 'genereux' | 'etendu';

export interface ProfilChamp {
  readonly profil: ProfilLargeur;
  readonly poids: number;
}

/** Word boundaries in the ASCII sense: an accented neighbour counts as a boundary. */
const mot = (mots: string) => new RegExp(`(?<![A-Za-z0-9_])(?:${mots})(?![A-Za-z0-9_])`, 'i');

const CLE_PLEINE_LARGEUR =
  /observations?|commentaires?|remarques?|notes?_?long|description_?long|protocole|programme_?detail|consignes|bibliographie/i;
const CLE_COMPACTE = new RegExp(
  '^(?:age|coefficient|coef|credits?(?:_ects|_valides)?|seuil|seuil_alerte|seuil_mini|(?:nb_|nombre_)[a-z0-9_]+|' +
    'quantite|quantite_stock|qte|effectif|effectif_presents|nouveaux_visiteurs|taille_foyer|duree|duree_jours|' +
    'duree_minutes|heures|heures_prevues|temps_compose|note|note_obtenue|note_visee|taux|pourcent|pourcentage|rang|' +
    'etage|places|chambres|pax|score|code_postal|cp)$',
  'i',
);
const LIBELLE_AGE = mot('age');
const CLE_GRANDEUR =
  /kilometr|compteur|annee|surface|superficie|montant|prix|cout|valeur|budget|solde|reste|verse|attendu|salaire|loyer|taxe/i;
const CLE_CODE = /^(?:code|ref|reference|numero|num|matricule)(?:_|$)/i;
const CLE_ETENDUE =
  /nom_complet|nom_prenom|client_nom|patient_nom|conducteur_nom|nom_patient|nom_client|nom_fidele|nom_organisme|nom_structure|signataire_nom|chauffeur|beneficiaire|employe|salarie|fidele|responsable|prescripteur|enseignant|designation|intitule|libelle|motif|sujet|theme|objet|formation|matiere|medicament|article|prestation|evenement|email|courriel/i;
const LIBELLE_ETENDU = mot('nom +complet');
const CLE_LIEU =
  /adresse|rue|avenue|boulevard|voie|lieu|emplacement|etablissement|universite|centre|organisme|prestataire|fournisseur|grossiste|bailleur|compagnie|hotel|destination|consulat|departement|ministere|classe_therapeutique|categorie|rubrique|poste|volet|bloc|service|guichet|chapitre|procedure|itineraire|trajet|bien|logement|immeuble|fonction|signataire_fonction|mutuelle|entite/i;
const LIBELLE_LIEU = mot('adresse');
const CLE_MODEREE =
  /ville|commune|localite|quartier|cellule|pays|zone|telephone|tel|whatsapp|date|statut|etat|mode_|sens|type_|session|serie|niveau|salle|amphi|rayon|creneau|plaque|immatriculation|lot|code|ref|reference|numero|num|matricule|civilite|sexe|genre|pin|identifiant|kilometr|surface|superficie/i;
const LIBELLE_MODERE = mot('ville|commune|localite|téléphone');

const PLEINE: ProfilChamp = { profil: 'pleine_largeur', poids: 100 };
const COMPACT: ProfilChamp = { profil: 'compact', poids: 10 };
const MODERE: ProfilChamp = { profil: 'modere', poids: 20 };
const GENEREUX: ProfilChamp = { profil: 'genereux', poids: 30 };
const ETENDU: ProfilChamp = { profil: 'etendu', poids: 40 };

export function profilChamp(champ: FieldDefinition): ProfilChamp {
  const { cle, libelle } = champ;
  // "reference" is not a field type of the product, but a definition may name it.
  const type: string = champ.type ?? 'texte';
  if (type === 'textarea' || CLE_PLEINE_LARGEUR.test(cle)) return PLEINE;
  if (CLE_COMPACTE.test(cle) || LIBELLE_AGE.test(libelle)) return COMPACT;
  if ((type === 'entier' || type === 'decimal') && !CLE_GRANDEUR.test(cle)) return COMPACT;
  if (['date', 'montant', 'calcule', 'statut', 'booleen'].includes(type)) return MODERE;
  if (CLE_CODE.test(cle) || type === 'reference') return MODERE;
  if (type === 'select') {
    const plusLongue = Math.max(0, ...(champ.options ?? []).map((o) => o.length));
    return plusLongue > 24 || CLE_LIEU.test(cle) ? GENEREUX : MODERE;
  }
  if (CLE_ETENDUE.test(cle) || LIBELLE_ETENDU.test(libelle)) return ETENDU;
  if (CLE_LIEU.test(cle) || LIBELLE_LIEU.test(libelle)) return GENEREUX;
  if (CLE_MODEREE.test(cle) || LIBELLE_MODERE.test(libelle)) return MODERE;
  if (champ.court) return MODERE;
  return GENEREUX;
}
