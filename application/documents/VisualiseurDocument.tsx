// The viewer wired to the document actions: given what the module screen asks to show, it
// builds the request, remembers orientation changes and reports each action's sentence.
import { useEffect, useState } from 'react';
import { requeteDepuisDemande, exporterPdf, imprimerDocument, partagerDocument, type DemandeDocument } from './actions';
import type { Orientation } from './geometrie';
import { MESSAGES_DOCUMENTS } from './messages';
import { choisirOrientation } from './orientation';
import { anticiperPdf, oublierPdfAnticipe, preparerPdf } from './pdf';
import type { DocumentRequest } from './requete';
import { VisualiseurA4 } from './VisualiseurA4';

export interface ProprietesVisualiseurDocument {
  demande: DemandeDocument;
  /** The module screen's latest message. */
  messageModule?: string;
  /** Every action's sentence, for the module screen's message bar. */
  surMessage(message: string): void;
  /** The orientation chosen in the viewer (already remembered for the document kind). */
  surOrientation?(orientation: Orientation): void;
  surFermer(): void;
}

export function VisualiseurDocument(p: ProprietesVisualiseurDocument) {
  const [orientation, setOrientation] = useState(p.demande.orientation);
  const [requete, setRequete] = useState<DocumentRequest | null>(null);
  const [message, setMessage] = useState<string | undefined>(undefined);
  const demande = { ...p.demande, orientation };

  useEffect(() => setOrientation(p.demande.orientation), [p.demande.orientation]);
  // A viewer is where PDFs are asked for: the builder gets ready while the page is read.
  useEffect(preparerPdf, []);
  // The document shown is built ahead while it is read; what is held goes with the viewer.
  useEffect(() => {
    if (requete) anticiperPdf(requete);
  }, [requete]);
  useEffect(() => oublierPdfAnticipe, []);
  useEffect(() => {
    let actif = true;
    void requeteDepuisDemande({ ...p.demande, orientation }).then((r) => {
      if (actif) setRequete(r);
    });
    return () => {
      actif = false;
    };
  }, [p.demande, orientation]);

  const annoncer = (texte: string) => {
    setMessage(texte);
    p.surMessage(texte);
  };
  if (!requete) return null;
  return (
    <VisualiseurA4
      requete={requete}
      messageModule={message ?? p.messageModule}
      surOrientation={(o) => {
        choisirOrientation(p.demande.typeDocument, o);
        setOrientation(o);
        p.surOrientation?.(o);
      }}
      surImprimer={async () => {
        const r = await imprimerDocument(demande);
        if (r.message) annoncer(r.message);
      }}
      surEnregistrerPdf={async () => {
        const r = await exporterPdf(demande, false);
        if (r.message) annoncer(r.message);
      }}
      surOuvrirExterne={async () => {
        const r = await exporterPdf(demande, true);
        if (r.message) annoncer(r.message);
      }}
      surPartager={async () => {
        if (demande.fiches.length !== 1) setMessage(MESSAGES_DOCUMENTS.preparationPartage);
        const r = await partagerDocument(demande);
        if (r.message) annoncer(r.message);
      }}
      surFermer={p.surFermer}
    />
  );
}
