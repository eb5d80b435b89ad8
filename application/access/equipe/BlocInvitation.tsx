// The invitation on display: code, exact link, the message, the copy and WhatsApp buttons and
// the QR code the phone scans.
import { useMemo, useRef } from 'react';
import { Icone } from '../../interface/Icone';
import { TAILLE_QR_AFFICHEE, TAILLE_QR_DESSIN, type OutilsInvitation } from './ecran-equipe';
import type { Invitation } from './invitations';
import { TEXTES_ECRAN_EQUIPE as T } from './messages';

export type Copie = 'lien' | 'message';

export function BlocInvitation({
  invitation,
  message,
  imageQr,
  occupe,
  surCopier,
  surWhatsapp,
}: {
  invitation: Invitation;
  message: string;
  imageQr: OutilsInvitation['imageQr'];
  occupe: boolean;
  /** `texte` is the element to select when the copy fails. */
  surCopier(copie: Copie, texte: HTMLElement | null): void;
  surWhatsapp(): void;
}) {
  const lien = useRef<HTMLElement>(null);
  const texteMessage = useRef<HTMLPreElement>(null);
  const qr = useMemo(() => imageQr(invitation.lien_local, TAILLE_QR_DESSIN), [imageQr, invitation.lien_local]);
  return (
    <section className="korvex-equipe-carte korvex-equipe-invitation" data-testid="bloc-invitation">
      <div className="korvex-equipe-invitation-texte">
        <p className="korvex-equipe-code-genere" data-testid="code-invitation-genere">
          {T.codeGenere(invitation.code)}
        </p>
        <p className="korvex-equipe-lien" data-testid="lien-invitation-genere">
          {T.lienExact('')}
          <code ref={lien}>{invitation.lien_local}</code>
        </p>
        {/* Focusable so that the arrow keys scroll a long message. */}
        <pre ref={texteMessage} className="korvex-equipe-message-invitation" tabIndex={0}>
          {message}
        </pre>
        <div className="korvex-equipe-actions">
          <button type="button" className="korvex-bouton secondaire" onClick={() => surCopier('lien', lien.current)}>
            <Icone nom="copier" />
            {T.copierLien}
          </button>
          <button
            type="button"
            className="korvex-bouton secondaire"
            onClick={() => surCopier('message', texteMessage.current)}
          >
            <Icone nom="copier" />
            {T.copierInvitation}
          </button>
          <button type="button" className="korvex-bouton principal" disabled={occupe} onClick={surWhatsapp}>
            <Icone nom="partage" />
            {T.envoyerWhatsapp}
          </button>
        </div>
      </div>
      <figure className="korvex-equipe-qr">
        <img
          src={qr}
          width={TAILLE_QR_AFFICHEE}
          height={TAILLE_QR_AFFICHEE}
          alt={T.altQr(invitation.code)}
          data-testid="qr-invitation-wifi"
        />
        <figcaption>{T.legendeQr}</figcaption>
      </figure>
    </section>
  );
}
