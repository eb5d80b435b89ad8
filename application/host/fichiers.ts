// Saving and sharing a generated file: written by the host when present, else downloaded.
import { NOM_PRODUIT } from '../produit';
import { MESSAGES_HOTE } from './messages';
import { echec, succes, texteErreur, type Resultat } from '../resultat';
import { lirePont } from './pont';

/** How long the download's temporary address stays valid after the click. */
export const DELAI_LIBERATION_ADRESSE_MS = 1500;

/** The folder the host saves into: the product name without accents or other signs. */
export function nomDossierApplication(nom: string = NOM_PRODUIT): string {
  const propre = nom
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^A-Za-z0-9 _-]/g, '')
    .trim();
  return propre || 'KORVEX';
}

function octetsDepuisBase64(contenuBase64: string): Uint8Array<ArrayBuffer> {
  const binaire = atob(contenuBase64);
  const octets = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i += 1) octets[i] = binaire.charCodeAt(i);
  return octets;
}

/** The file's path (or its name, for a download), with the sentence to show. */
function telecharger(nomFichier: string, typeMime: string, contenuBase64: string): Resultat<string> {
  try {
    const objet = new Blob([octetsDepuisBase64(contenuBase64)], { type: typeMime });
    const adresse = URL.createObjectURL(objet);
    const lien = document.createElement('a');
    lien.href = adresse;
    lien.download = nomFichier;
    lien.style.display = 'none';
    document.body.appendChild(lien);
    lien.click();
    lien.remove();
    setTimeout(() => URL.revokeObjectURL(adresse), DELAI_LIBERATION_ADRESSE_MS);
    return succes(nomFichier, MESSAGES_HOTE.fichierTelecharge(nomFichier));
  } catch (erreur) {
    return echec(MESSAGES_HOTE.echecTelechargement(texteErreur(erreur)));
  }
}

export async function enregistrerFichier(
  nomFichier: string,
  typeMime: string,
  contenuBase64: string,
  ouvrirApres = false,
): Promise<Resultat<string>> {
  const pont = lirePont();
  if (!pont) return telecharger(nomFichier, typeMime, contenuBase64);
  try {
    const chemin = String(
      (await pont.invoke('enregistrer_fichier_local', {
        dossierApp: nomDossierApplication(),
        nomFichier,
        contenuBase64,
        ouvrirApres,
      })) ?? '',
    );
    return succes(chemin, MESSAGES_HOTE.fichierEnregistre(chemin));
  } catch (erreur) {
    return echec(MESSAGES_HOTE.echecEnregistrement(texteErreur(erreur)));
  }
}

/** Saves without opening, so the user can hand the file on from its folder. */
export async function partagerFichier(
  nomFichier: string,
  typeMime: string,
  contenuBase64: string,
  // The title is kept for the callers' sake: a saved file carries no title of its own.
  _titre?: string,
): Promise<Resultat<string>> {
  const resultat = await enregistrerFichier(nomFichier, typeMime, contenuBase64, false);
  if (!resultat.ok) return resultat;
  return succes(resultat.valeur, MESSAGES_HOTE.fichierAPartager(resultat.valeur || nomFichier));
}
