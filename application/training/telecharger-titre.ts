// Certificates and the diploma go through the documents' PDF builder, loaded on first use, and
// are saved like every other file (Documents folder in the window, download in a browser).
import { chargerConstructeur } from '../documents/constructeur-pdf';
import type { NoeudPdf } from '../documents/definition-pdf';
import { enregistrerFichier } from '../host/fichiers';
import type { TelechargerTitre } from './DialogueTitre';
import { preparerTitrePdf } from './titre-pdf';

/** A failed build throws: the title dialog reports it with its own sentence. */
export const telechargerTitre: TelechargerTitre = async (demande) => {
  const titre = preparerTitrePdf(demande);
  const constructeur = await chargerConstructeur();
  const base64 = await constructeur.createPdf(titre.definition as unknown as NoeudPdf).getBase64();
  const fichier = await enregistrerFichier(titre.nomFichier, titre.typeMime, base64, titre.ouvrirApres);
  return fichier;
};
