// The document actions of a record or a list, as plain functions the module screen registers:
// each takes what it needs and answers one result with the sentence for the status card.
import { destinataireFiche, recapitulatifWhatsApp } from '../engine/ecran-module/whatsapp';
import type { Fiche, ModuleDefinition } from '../engine/definitions/types';
import { enregistrerFichier } from '../host/fichiers';
import { ouvrirMessageWhatsApp } from '../host/whatsapp';
import { echec, succes, texteErreur, type Resultat } from '../resultat';
import { cederLaMain, requeteDocument, requeteVierge } from './assemblage';
import { chargerDisposition, type TableLayout } from './disposition-tableau';
import type { Orientation, TypeDocument } from './geometrie';
import { imprimerRequete } from './impression';
import { MESSAGES_DOCUMENTS } from './messages';
import { lireOrientation } from './orientation';
import type { OrganisationSettings } from './parametres-organisation';
import { construirePdfHorsPage, enregistrerPdf } from './pdf';
import type { DocumentRequest } from './requete';

/** What the module screen hands over to produce one document. */
export interface DemandeDocument {
  module: ModuleDefinition;
  /** One record for a record sheet; the displayed or selected records for a list statement. */
  fiches: readonly Fiche[];
  typeDocument: TypeDocument;
  titre: string;
  orientation: Orientation;
  structure: OrganisationSettings;
  /** The organisation's currency when absent. */
  devise?: string;
  /** The module's stored layout when absent. */
  disposition?: TableLayout;
  maintenant?: Date;
}

export function requeteDepuisDemande(demande: DemandeDocument): Promise<DocumentRequest> {
  const { module, structure, orientation, devise, maintenant } = demande;
  return requeteDocument(
    { module, structure, orientation, devise, maintenant },
    demande.fiches,
    demande.typeDocument,
    demande.titre,
    demande.disposition ?? chargerDisposition(module.id),
  );
}

/** module id + "-" + orientation + "-" + milliseconds + ".pdf". */
export function nomFichierPdf(moduleId: string, orientation: Orientation, maintenant: Date = new Date()): string {
  return `${moduleId}-${orientation}-${maintenant.getTime()}.pdf`;
}

export interface DependancesActions {
  construire?: (requete: DocumentRequest) => Promise<string>;
  enregistrer?: typeof enregistrerFichier;
  imprimer?: (requete: DocumentRequest) => Promise<Resultat>;
  ouvrirWhatsApp?: typeof ouvrirMessageWhatsApp;
}

function messageSauvegarde(resultat: Resultat<string>, orientation: Orientation): string {
  if (resultat.message) return MESSAGES_DOCUMENTS.avecOrientation(resultat.message, orientation);
  return resultat.ok ? MESSAGES_DOCUMENTS.pdfTermine(orientation) : MESSAGES_DOCUMENTS.echecPdf;
}

/**
 * "Exporter PDF", "Exporter PDF sélection", "Enregistrer PDF" and, with `ouvrirApres`, "Externe".
 * The busy state paints before the build starts; a failed build saves nothing.
 */
export async function exporterPdf(
  demande: DemandeDocument,
  ouvrirApres = false,
  dependances: DependancesActions = {},
): Promise<Resultat<string>> {
  try {
    await cederLaMain();
    const requete = await requeteDepuisDemande(demande);
    const resultat = await enregistrerPdf(
      requete,
      nomFichierPdf(demande.module.id, demande.orientation, demande.maintenant),
      ouvrirApres,
      dependances,
    );
    const message = messageSauvegarde(resultat, demande.orientation);
    return resultat.ok ? succes(resultat.valeur, message) : echec(message);
  } catch (erreur) {
    return echec(MESSAGES_DOCUMENTS.erreurPdf(texteErreur(erreur)));
  }
}

/** "Fiche vierge": saved at once as fiche-vierge-<module>-<orientation>.pdf, no preview. */
export async function exporterFicheVierge(
  module: ModuleDefinition,
  structure: OrganisationSettings,
  orientation?: Orientation,
  dependances: DependancesActions = {},
): Promise<Resultat<string>> {
  const choisie = orientation ?? lireOrientation('vierge');
  try {
    const requete = requeteVierge({ module, structure, orientation: choisie });
    const resultat = await enregistrerPdf(requete, `fiche-vierge-${module.id}-${choisie}.pdf`, false, dependances);
    const message = resultat.message
      ? MESSAGES_DOCUMENTS.avecOrientation(resultat.message, choisie)
      : resultat.ok
        ? MESSAGES_DOCUMENTS.viergeGeneree(choisie)
        : MESSAGES_DOCUMENTS.echecVierge;
    return resultat.ok ? succes(resultat.valeur, message) : echec(message);
  } catch (erreur) {
    // The blank form reports a failed build like the other PDFs.
    return echec(MESSAGES_DOCUMENTS.erreurPdf(texteErreur(erreur)));
  }
}

/** "Imprimer" and "Imprimer A4": the record sheet or list statement in its current orientation. */
export async function imprimerDocument(
  demande: DemandeDocument,
  dependances: DependancesActions = {},
): Promise<Resultat<undefined>> {
  try {
    await cederLaMain();
    const issue = await (dependances.imprimer ?? imprimerRequete)(await requeteDepuisDemande(demande));
    const message = issue.message
      ? MESSAGES_DOCUMENTS.avecOrientation(issue.message, demande.orientation)
      : issue.ok
        ? MESSAGES_DOCUMENTS.impressionPrete(demande.orientation)
        : MESSAGES_DOCUMENTS.impressionImpossible;
    return issue.ok ? succes(undefined, message) : echec(message);
  } catch (erreur) {
    return echec(MESSAGES_DOCUMENTS.erreurImpression(texteErreur(erreur)));
  }
}

/** The WhatsApp summary of one record, the module screen's own. */
export function recapitulatifFiche(module: ModuleDefinition, fiche: Fiche, structure: OrganisationSettings): string {
  return recapitulatifWhatsApp(module, fiche, structure.nomOrganisme, structure.devise);
}

/** The viewer's "Partager": one record goes to WhatsApp, anything else as a saved PDF. */
export async function partagerDocument(
  demande: DemandeDocument,
  dependances: DependancesActions = {},
): Promise<Resultat<undefined>> {
  if (demande.fiches.length === 1) {
    const [fiche] = demande.fiches;
    await (dependances.ouvrirWhatsApp ?? ouvrirMessageWhatsApp)(
      recapitulatifFiche(demande.module, fiche, demande.structure),
      destinataireFiche(demande.module, fiche),
    );
    return succes(undefined, MESSAGES_DOCUMENTS.whatsappFiche);
  }
  try {
    const requete = await requeteDepuisDemande(demande);
    const base64 = await (dependances.construire ?? construirePdfHorsPage)(requete);
    const nom = `${demande.module.id}-${demande.orientation}.pdf`;
    const resultat = await (dependances.enregistrer ?? enregistrerFichier)(nom, 'application/pdf', base64, false);
    if (!resultat.ok) return echec(resultat.message);
    return succes(undefined, MESSAGES_DOCUMENTS.pretAPartager(resultat.valeur || nom));
  } catch {
    return echec(MESSAGES_DOCUMENTS.partageImpossible);
  }
}
