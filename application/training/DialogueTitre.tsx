// The title dialog: the certificate or diploma on screen, and its official PDF.
import { useEffect, useRef, useState } from 'react';
import type { KeyboardEvent } from 'react';
import { PRODUIT } from '../engine/definitions';
import type { ProductDefinition } from '../engine/definitions';
import { texteErreur, type Resultat } from '../resultat';
import { EDITEUR, type Editeur } from './editeur';
import { TEXTES_TITRE } from './messages';
import type { DemandeTitre } from './parcours';

/** Builds and saves the title's PDF; the answer's message is the saving message. */
export type TelechargerTitre = (demande: DemandeTitre) => Promise<Resultat<unknown>>;

export function RenduTitre({
  demande,
  produit = PRODUIT,
  editeur = EDITEUR,
}: {
  demande: DemandeTitre;
  produit?: ProductDefinition;
  editeur?: Editeur;
}) {
  const certificat = demande.nature === 'certificat';
  return (
    <article className="korvex-titre-rendu" data-testid="rendu-titre">
      <div className="korvex-titre-bande" aria-hidden="true">
        <span className="marine" />
        <span className="or" />
      </div>
      <header className="korvex-titre-entete">
        <div>
          <strong className="korvex-titre-marque">{editeur.marque}</strong>
          <em>{editeur.slogan}</em>
          <span>{TEXTES_TITRE.whatsapp(editeur.numeroSupport)}</span>
        </div>
        <img src={editeur.visuels.logo} alt={TEXTES_TITRE.altLogo} className="korvex-titre-logo" />
        <div className="korvex-titre-references">
          <strong>{TEXTES_TITRE.reference(demande.reference)}</strong>
          <span>{TEXTES_TITRE.reussite(demande.dateReussite)}</span>
          <span>{TEXTES_TITRE.delivre(demande.dateDelivrance)}</span>
        </div>
      </header>
      <h3 className="korvex-titre-intitule">
        {certificat ? TEXTES_TITRE.intituleCertificat : TEXTES_TITRE.intituleDiplome}
      </h3>
      <p className="korvex-titre-decerne">{TEXTES_TITRE.decerneA}</p>
      <p className="korvex-titre-apprenant">{demande.apprenant}</p>
      <p className="korvex-titre-declaration">
        {certificat
          ? TEXTES_TITRE.declarationEcranCertificat(demande.apprenant, demande.nomModule, produit.nom, demande.note)
          : TEXTES_TITRE.declarationEcranDiplome(demande.apprenant, produit.nom)}
      </p>
      <footer className="korvex-titre-signature">
        <span>{TEXTES_TITRE.faitA(demande.dateDelivrance)}</span>
        <strong className="korvex-titre-pour">{TEXTES_TITRE.pour}</strong>
        <strong className="korvex-titre-manager">{TEXTES_TITRE.leManager}</strong>
        <div className="korvex-titre-visuels">
          <img src={editeur.visuels.signature} alt={TEXTES_TITRE.altSignature} />
          <img src={editeur.visuels.cachet} alt={TEXTES_TITRE.altCachet} />
        </div>
        <span className="korvex-titre-filet" aria-hidden="true" />
        <strong className="korvex-titre-nom-manager">{editeur.nomManager}</strong>
      </footer>
    </article>
  );
}

export function DialogueTitre({
  demande,
  telecharger,
  surMessage,
  surFermeture,
}: {
  demande: DemandeTitre;
  telecharger: TelechargerTitre;
  /** The saving message goes to the training screen's banner. */
  surMessage: (message: string) => void;
  surFermeture: () => void;
}) {
  const [occupe, setOccupe] = useState(false);
  const fermer = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    const avant = document.activeElement as HTMLElement | null;
    fermer.current?.focus();
    return () => {
      if (avant?.isConnected) avant.focus();
    };
  }, []);

  const surTouche = (e: KeyboardEvent<HTMLDivElement>) => {
    if (e.key === 'Escape') {
      e.stopPropagation();
      surFermeture();
    }
  };

  const telechargerPdf = async () => {
    setOccupe(true);
    try {
      const r = await telecharger(demande);
      surMessage(r.message ?? TEXTES_TITRE.genere);
    } catch (erreur) {
      // Loading the PDF builder or building the document failed: nothing was saved.
      surMessage(TEXTES_TITRE.echecConstruction(texteErreur(erreur)));
    } finally {
      setOccupe(false);
    }
  };

  return (
    <div className="korvex-titre-fond">
      <div
        className="korvex-titre-dialogue"
        role="dialog"
        aria-modal="true"
        aria-label={TEXTES_TITRE.etiquetteDialogue}
        onKeyDown={surTouche}
      >
        <div className="korvex-titre-barre">
          <h2>{demande.nature === 'certificat' ? TEXTES_TITRE.titreCertificat : TEXTES_TITRE.titreDiplome}</h2>
          <button ref={fermer} type="button" className="korvex-bouton secondaire" onClick={surFermeture}>
            {TEXTES_TITRE.fermer}
          </button>
        </div>
        <RenduTitre demande={demande} />
        <button
          type="button"
          className="korvex-bouton principal pleine-largeur"
          data-testid="telecharger-titre-pdf"
          disabled={occupe}
          aria-busy={occupe}
          onClick={() => void telechargerPdf()}
        >
          {TEXTES_TITRE.telecharger}
        </button>
      </div>
    </div>
  );
}
